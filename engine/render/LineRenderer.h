#pragma once
// A straight line from `start` to `end` (world space, or the object's space when useWorldSpace is false), drawn as
// a camera-facing strip `width` metres wide (for example the laser pointer).
#include "engine/render/RenderComponent.h"

namespace vt {

class LineRenderer : public RenderComponent, public BillboardSource {
 public:
  Vec3 start{0};
  Vec3 end{0, 0, 1};
  float startWidth = 0.02f;
  float endWidth = 0.02f;
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 1};
  bool useWorldSpace = true;
  BlendMode blend = BlendMode::Alpha;
  /// Optional picture along the line (u runs from start to end).
  TextureRef texture;

  /// Sets both widths, metres.
  void setWidth(float w) { startWidth = endWidth = w; }
  /// Sets both colours.
  void setColor(Color c) { startColor = endColor = c; }
  /// Sets an end: 0 start, 1 end.
  void setPosition(int index, const Vec3& p) { (index == 0 ? start : end) = p; }
  Vec3 worldStart() const;
  Vec3 worldEnd() const;

  void collect(FrameContent& frame) override;
  void buildQuads(const ViewBasis& view, QuadBatch& out) const override;
  Vec3 sortPoint() const override;
  int layer() const override;
};

}  // namespace vt
