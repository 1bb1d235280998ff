#pragma once
// Lights: one directional light (the brightest enabled one) and the point lights nearest each object light the
// "lit" shaders. A directional light shines along its object's forward.
#include "engine/render/RenderComponent.h"

namespace vt {

enum class LightType { Directional, Point };

class Light : public RenderComponent {
 public:
  LightType type = LightType::Point;
  Color color{1, 1, 1, 1};
  float intensity = 1;
  /// Point lights fade to nothing at this distance, metres.
  float range = 10;

  /// World direction the light travels (directional lights).
  Vec3 direction() const;
  void collect(FrameContent& frame) override;
};

}  // namespace vt
