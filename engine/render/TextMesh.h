#pragma once
// World-space text on its object's x-y plane, readable from a camera looking along the object's forward.
#include <string>

#include "engine/render/RenderComponent.h"
#include "engine/render/TextLayout.h"

namespace vt {

class TextMesh : public RenderComponent {
 public:
  TextMesh() = default;
  /// Copies the settings; the glyphs are laid out afresh.
  TextMesh(const TextMesh& o);

  std::string text;
  /// Em size, metres.
  float size = 0.1f;
  Color color{1, 1, 1, 1};
  HAlign alignment = HAlign::Left;
  VAlign anchor = VAlign::Top;
  float lineSpacing = 1;
  /// Metres; 0 breaks lines only at '\n'.
  float wrapWidth = 0;
  /// Font file; empty uses DejaVu Sans.
  std::string fontPath;
  /// Order among texts of one group (for example a panel); higher draws later.
  int sortingOrder = 0;

  /// Size of the laid-out text, metres.
  Vec2 bounds();
  void collect(FrameContent& frame) override;
  void describe(JsonLine& line) const override;

 private:
  void rebuild();
  FontRef font_;
  QuadBatch batch_;
  std::string builtText_;
  std::string builtFont_;
  float builtSize_ = -1, builtSpacing_ = -1, builtWrap_ = -1;
  HAlign builtAlign_ = HAlign::Left;
  VAlign builtAnchor_ = VAlign::Top;
  Color builtColor_{-1, -1, -1, -1};
  Vec2 bounds_{0};
};

}  // namespace vt
