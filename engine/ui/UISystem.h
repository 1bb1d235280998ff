#pragma once
// The UI's part of the frame: keeps pointer colliders on their rectangles, and whenever the renderer draws, turns
// every visible canvas into coloured, textured quads in drawing order.
//
// A pointer target is a UI element whose object carries a pointer handler (a button, or any component with
// IPointerEnterHandler and the like). It gets a box collider over its rectangle, on its object's layer, so a
// pointer's ray cast finds it; the box follows the rectangle's size and pivot, and the object's moves and
// hiding. A box collider the object already had is left as the scene made it.
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/System.h"
#include "engine/render/Texture.h"

namespace vt {
class World;
class RenderSystem;
class BoxCollider;
}  // namespace vt

namespace vt::ui {

class Canvas;
class UIRect;
class Graphic;

/// One quad of a canvas in world space (metres): corners lower left, lower right, upper right, upper left.
struct UiQuad {
  Vec3 corners[4];
  /// Picture coordinates of the lower-left and upper-right corners.
  Vec2 uvMin{0, 0};
  Vec2 uvMax{1, 1};
  Color color;
  /// nullptr: plain colour.
  TextureRef texture;
  /// The element that made it.
  const Graphic* source = nullptr;
};

/// One canvas's quads, back to front: a later quad covers an earlier one. Batches come in drawing order.
struct UiBatch {
  const Canvas* canvas = nullptr;
  int sortingOrder = 0;
  size_t begin = 0;
  size_t end = 0;
};

struct UiDrawList {
  std::vector<UiQuad> quads;
  std::vector<UiBatch> batches;
  /// Empties the list, keeping its storage.
  void clear() {
    quads.clear();
    batches.clear();
  }
};

class UISystem : public System {
 public:
  /// Hooks the UI's drawing into the world's renderer.
  explicit UISystem(World& w);

  /// Builds the draw list of this moment from every active canvas (reuses its storage between frames).
  const UiDrawList& buildDrawList();
  /// The list built last.
  const UiDrawList& drawList() const { return list_; }
  /// Hands the draw list to the renderer as quad batches, one group per canvas.
  void submit(RenderSystem& r);
  /// Brings every pointer collider in line with its rectangle now (the frame does it before each physics step
  /// and before late update).
  void syncPointerColliders();
  /// The collider the UI made for a pointer target, or nullptr.
  BoxCollider* pointerCollider(const UIRect& r) const;
  /// Depth of pointer boxes, canvas units.
  static constexpr float kPointerDepth = 1;

  void fixedStep(float dt) override;
  void animate(float dt) override;
  void componentDestroyed(Component& c) override;
  /// Before the renderer, which draws what was handed to it.
  int order() const override { return -100; }

  /// Registers a canvas (its awake does).
  void add(Canvas* c);
  /// Registers a rectangle, a possible pointer target (its awake does).
  void add(UIRect* r);
  /// Registers a graphic for drawing (its awake does).
  void add(Graphic* g);

 private:
  struct Target {
    UIRect* rect = nullptr;
    size_t componentCount = 0;
    bool isTarget = false;
    uint64_t syncedRevision = 0;
    bool hittable = true;  // a new box starts enabled
    Ref<BoxCollider> collider;
  };
  void collect(const Canvas& canvas);
  void emit(const Graphic& g);
  void sync(Target& t);

  World& world_;
  std::vector<Canvas*> canvases_;
  // The graphics of each object, so the drawing walk asks no component what it is.
  std::unordered_map<const Object*, std::vector<const Graphic*>> graphics_;
  std::vector<const Object*> hiddenRoots_;
  std::vector<Target> rects_;
  std::vector<const Canvas*> ordered_;
  std::vector<const Object*> stack_;
  UiDrawList list_;
};

}  // namespace vt::ui
