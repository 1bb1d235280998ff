#pragma once
// Text layout shared by world-space texts and the UI toolkit: UTF-8 text to glyph quads in a 2D frame (x right,
// y up, output units), with size, alignment, several lines and word wrap.
#include <string_view>
#include <vector>

#include "engine/render/Font.h"
#include "engine/render/QuadBatch.h"

namespace vt {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextSettings {
  /// Em size in output units (metres for world texts); the line height follows from the font.
  float size = 1;
  HAlign horizontal = HAlign::Left;
  VAlign vertical = VAlign::Top;
  /// Multiplies the font's line height.
  float lineSpacing = 1;
  /// Lines longer than this break at spaces (0: only at '\n'); long words break anywhere.
  float wrapWidth = 0;
  /// When non-zero: the rectangle (centred on the origin) the text is aligned inside; without it the alignment
  /// is about the origin itself (left edge, centre or right edge; top, middle or bottom).
  Vec2 box{0, 0};
};

struct GlyphQuad {
  Vec2 min;
  Vec2 max;
  Vec2 uvMin;
  Vec2 uvMax;
  int line = 0;
  /// Index of the code point in the text.
  int index = 0;
};

struct TextLayout {
  std::vector<GlyphQuad> quads;
  /// Rectangle of the laid-out lines (ascender to descender, output units).
  Vec2 min{0};
  Vec2 max{0};
  int lineCount = 0;
  std::vector<float> lineWidths;
  Vec2 size() const { return max - min; }
};

/// Decodes UTF-8 (invalid bytes become U+FFFD).
std::u32string decodeUtf8(std::string_view text);
/// Lays out `text` with `font`.
TextLayout layoutText(Font& font, std::string_view text, const TextSettings& settings);
/// Appends the layout's glyphs as quads of one colour to `batch` (at z = 0, through `transform` when given),
/// and sets the batch's texture to the font's atlas.
void appendText(QuadBatch& batch, const Font& font, const TextLayout& layout, Color color, const Mat4& transform = Mat4(1));

}  // namespace vt
