#pragma once
// Fonts through FreeType: glyphs rasterised once at a fixed pixel size into one atlas picture (white, coverage in
// alpha), added as text asks for them. The default font is DejaVu Sans from the Debian fonts package.
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace vt {

struct Glyph {
  /// Bitmap size and offset from the pen (x right, y up from the baseline), pixels.
  Vec2 size{0};
  Vec2 bearing{0};
  /// Pen advance, pixels.
  float advance = 0;
  /// Rectangle in the atlas (uv, (0, 0) at the bottom-left).
  Vec2 uvMin{0};
  Vec2 uvMax{0};
};

class Font {
 public:
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  /// The font file at `path` rasterised at `pixelSize` (cached). A missing or unreadable file is logged with its
  /// path and the default font stands in; without any font file, glyphs are drawn as boxes.
  static std::shared_ptr<Font> load(const std::string& path, int pixelSize = 48);
  /// DejaVu Sans.
  static std::shared_ptr<Font> defaultFont();
  /// Where DejaVu Sans is looked for.
  static std::string defaultPath();

  /// The glyph of a code point (rasterised on first use; unknown ones give the font's missing-glyph box).
  const Glyph& glyph(char32_t c);
  /// Extra advance between two code points, pixels (usually negative or 0).
  float kerning(char32_t left, char32_t right);
  /// Pixels above and below (negative) the baseline, and from one baseline to the next.
  float ascender() const { return ascender_; }
  float descender() const { return descender_; }
  float lineHeight() const { return lineHeight_; }
  /// Pixel size the glyphs are rasterised at.
  int pixelSize() const { return pixelSize_; }
  /// The atlas picture holding every glyph rasterised so far.
  const TextureRef& atlas() const { return atlas_; }
  /// The file actually in use (empty for the box stand-in).
  const std::string& path() const { return path_; }
  /// True when no font file could be used and glyphs are boxes.
  bool isStandIn() const { return face_ == nullptr; }

 private:
  Font() = default;
  bool open(const std::string& path, int pixelSize);
  void openStandIn(int pixelSize);
  Glyph rasterise(char32_t c);
  Glyph place(const Image& bitmap, Vec2 bearing, float advance);

  void* face_ = nullptr;  // FT_Face
  std::string path_;
  int pixelSize_ = 48;
  float ascender_ = 0, descender_ = 0, lineHeight_ = 0;
  TextureRef atlas_;
  int penX_ = 1, penY_ = 1, rowHeight_ = 0;
  bool atlasFullLogged_ = false;
  std::unordered_map<char32_t, Glyph> glyphs_;
};

using FontRef = std::shared_ptr<Font>;

}  // namespace vt
