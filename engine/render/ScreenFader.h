#pragma once
// A full-view overlay drawn over every camera's picture: its colour's alpha fades the view (the black faders).
// An optional picture is multiplied by the colour. Higher sortOrder draws later.
#include "engine/render/RenderComponent.h"

namespace vt {

class ScreenFader : public RenderComponent {
 public:
  Color color{0, 0, 0, 0};
  TextureRef texture;
  int sortOrder = 0;

  /// Sets only the alpha (0 clear, 1 fully covered).
  void setAlpha(float a) { color.a = a; }
  /// Current cover, 0-1.
  float alpha() const { return color.a; }
  void collect(FrameContent& frame) override;
  /// Adds "fadeAlpha" to automation dumps.
  void describe(JsonLine& line) const override;
};

}  // namespace vt
