#pragma once
// A text's glyphs laid out in its rectangle, kept until something that moves them changes.
#include <cstdint>

#include "engine/render/TextLayout.h"

namespace vt::ui {

class Text;

class TextLayoutCache {
 public:
  /// Glyph quads in the text object's local frame (canvas units), with the font they come from.
  const TextLayout& layout(const Text& t);
  /// The font of the last layout.
  const FontRef& font() const { return font_; }

 private:
  uint64_t textRevision_ = 0;
  uint64_t rectRevision_ = 0;
  const void* rect_ = nullptr;
  FontRef font_;
  TextLayout layout_;
};

}  // namespace vt::ui
