#pragma once
// Base of every component the renderer looks at; each adds what it shows to the frame being collected.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/QuadBatch.h"

namespace vt {

class Camera;
class Light;
class Mesh;
class Material;
class ScreenFader;

/// One sub-mesh drawn with one material.
struct DrawItem {
  Mesh* mesh = nullptr;
  uint32_t subMesh = 0;
  Material* material = nullptr;
  Mat4 model{1};
  int layer = 0;
};

/// What a camera-facing drawer needs to know about the view it is built for.
struct ViewBasis {
  Vec3 position;
  Vec3 right;
  Vec3 up;
  Vec3 forward;
};

/// Geometry that faces the camera (lines, particles), built per view.
class BillboardSource {
 public:
  virtual ~BillboardSource() = default;
  /// Writes world-space quads facing the view into `out` (its texture and blend set too).
  virtual void buildQuads(const ViewBasis& view, QuadBatch& out) const = 0;
  /// A world point for back-to-front sorting.
  virtual Vec3 sortPoint() const = 0;
  /// Object layer, checked against each camera's culling mask.
  virtual int layer() const = 0;
};

/// Everything one frame shows, gathered from the scene before drawing.
struct FrameContent {
  std::vector<Camera*> cameras;
  std::vector<Light*> lights;
  std::vector<DrawItem> draws;
  std::vector<const QuadBatch*> quads;
  std::vector<const BillboardSource*> billboards;
  std::vector<ScreenFader*> faders;
  /// Empties every list, keeping their memory.
  void clear() {
    cameras.clear();
    lights.clear();
    draws.clear();
    quads.clear();
    billboards.clear();
    faders.clear();
  }
};

class RenderComponent : public Component {
 public:
  /// Adds what this component shows (called only while it is active and enabled).
  virtual void collect(FrameContent& frame) = 0;
};

}  // namespace vt
