#pragma once
// The UI's part of the frame: keeps pointer colliders on their rectangles and turns every visible canvas into
// a list of coloured, textured quads for the renderer, in drawing order.
#include <cstddef>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/System.h"

namespace vt {
class World;
class Texture;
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
  const Texture* texture = nullptr;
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
  void clear() {
    quads.clear();
    batches.clear();
  }
};

class UISystem : public System {
 public:
  explicit UISystem(World& w);

  /// Builds the draw list of this moment from every active canvas (reuses its storage between frames).
  const UiDrawList& buildDrawList();
  /// The list built last.
  const UiDrawList& drawList() const { return list_; }

  void render() override;
  void componentDestroyed(Component& c) override;
  /// Before the renderer, which draws what was handed to it.
  int order() const override { return -100; }

  // Registration by the components themselves.
  void add(Canvas* c);
  void add(UIRect* r);

 private:
  void collect(const Canvas& canvas);
  void emit(const Graphic& g);

  World& world_;
  std::vector<Canvas*> canvases_;
  std::vector<UIRect*> rects_;
  std::vector<const Canvas*> ordered_;
  std::vector<const Object*> stack_;
  UiDrawList list_;
};

}  // namespace vt::ui
