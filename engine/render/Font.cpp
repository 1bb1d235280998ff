#include "engine/render/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <filesystem>
#include <map>

#include "engine/core/Log.h"

namespace vt {
namespace {

constexpr int kAtlasSize = 1024;
// Empty pixels between neighbours, so that filtered sampling at a glyph's edge does not pick up
// the next one.
constexpr int kPad = 2;

// Tried once per run: a failed start is remembered as null, and open() then fails for every file.
FT_Library library() {
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l)) {
      Log::line("font: FreeType could not start; texts are drawn as boxes");
      return static_cast<FT_Library>(nullptr);
    }
    return l;
  }();
  return lib;
}

// Weak references, so a font is freed when its last user lets go and is loaded again on the next
// request.
std::map<std::pair<std::string, int>, std::weak_ptr<Font>>& cache() {
  static std::map<std::pair<std::string, int>, std::weak_ptr<Font>> c;
  return c;
}

}  // namespace

Font::~Font() {
  if (face_) FT_Done_Face(static_cast<FT_Face>(face_));
}

std::string Font::defaultPath() { return std::string(VOIDTREK_FONT_DIR) + "/DejaVuSans.ttf"; }

std::shared_ptr<Font> Font::defaultFont() {
  static std::shared_ptr<Font> f = load(defaultPath());
  return f;
}

std::shared_ptr<Font> Font::load(const std::string& path, int pixelSize) {
  // Clamped before the key is made, so sizes 200 and 160 share one font.
  pixelSize = std::clamp(pixelSize, 6, 160);
  auto key = std::make_pair(path, pixelSize);
  if (auto f = cache()[key].lock()) return f;
  std::shared_ptr<Font> f(new Font());
  if (!f->open(path, pixelSize)) {
    if (path != defaultPath() && f->open(defaultPath(), pixelSize)) {
      logf("font stand-in: {} replaced by {}", path, defaultPath());
    } else {
      logf("font stand-in: no font file usable ({}); glyphs are drawn as boxes", path);
      f->openStandIn(pixelSize);
    }
  }
  cache()[key] = f;
  return f;
}

// Members are set only after every FreeType call has succeeded. After a failure load() can
// therefore try another file, or openStandIn(), on the same object.
bool Font::open(const std::string& path, int pixelSize) {
  FT_Library lib = library();
  if (!lib) return false;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    logf("font file missing: {}", path);
    return false;
  }
  FT_Face face = nullptr;
  if (FT_New_Face(lib, path.c_str(), 0, &face) || !face) {
    logf("font file unreadable: {}", path);
    return false;
  }
  if (FT_Set_Pixel_Sizes(face, 0, pixelSize)) {
    logf("font file has no scalable outlines: {}", path);
    FT_Done_Face(face);
    return false;
  }
  face_ = face;
  path_ = path;
  pixelSize_ = pixelSize;
  // FreeType gives these in 1/64 pixel: 2880 means 45 pixels.
  ascender_ = face->size->metrics.ascender / 64.0f;
  descender_ = face->size->metrics.descender / 64.0f;
  lineHeight_ = face->size->metrics.height / 64.0f;
  // White even where transparent, so blended glyph edges don't darken.
  atlas_ = Texture::fromImage(Image(kAtlasSize, kAtlasSize, {1, 1, 1, 0}), "font " + path);
  atlas_->setWrap(TextureWrap::Clamp);
  return true;
}

// Size 50 gives ascender 40, descender -10 and line height 57.5.
void Font::openStandIn(int pixelSize) {
  pixelSize_ = pixelSize;
  ascender_ = pixelSize * 0.8f;
  descender_ = -pixelSize * 0.2f;
  lineHeight_ = pixelSize * 1.15f;
  atlas_ = Texture::fromImage(Image(kAtlasSize, kAtlasSize, {1, 1, 1, 0}), "font stand-in");
  atlas_->setWrap(TextureWrap::Clamp);
}

// References into an unordered_map survive its growth, so callers may hold several glyphs at once.
// Glyphs that failed are kept too and not tried again.
const Glyph& Font::glyph(char32_t c) {
  auto it = glyphs_.find(c);
  if (it != glyphs_.end()) return it->second;
  return glyphs_.emplace(c, rasterise(c)).first->second;
}

float Font::kerning(char32_t left, char32_t right) {
  auto face = static_cast<FT_Face>(face_);
  if (!face || !FT_HAS_KERNING(face)) return 0;
  FT_Vector k{0, 0};
  if (FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right), FT_KERNING_DEFAULT, &k))
    return 0;
  return k.x / 64.0f;
}

Glyph Font::rasterise(char32_t c) {
  auto face = static_cast<FT_Face>(face_);
  if (!face) {
    // Stand-in: a hollow box per visible character, so text stays visible and countable.
    if (c == ' ' || c == '\t') return {{0, 0}, {0, 0}, pixelSize_ * 0.3f, {0, 0}, {0, 0}};
    // At size 48 the box is 24 by 33 pixels with a border of 3. The bearing equals its height, so
    // it stands on the baseline.
    int w = pixelSize_ / 2, h = static_cast<int>(pixelSize_ * 0.7f);
    Image box(w, h, {1, 1, 1, 0});
    box.drawRect(0, 0, w, h, {1, 1, 1, 1}, std::max(1, pixelSize_ / 16));
    return place(box, {pixelSize_ * 0.05f, static_cast<float>(h)}, pixelSize_ * 0.6f);
  }
  // A character that fails to load gets an empty glyph with no advance.
  if (FT_Load_Char(face, c, FT_LOAD_RENDER)) return {};
  FT_GlyphSlot g = face->glyph;
  const FT_Bitmap& bm = g->bitmap;
  Image img(static_cast<int>(bm.width), static_cast<int>(bm.rows), {1, 1, 1, 0});
  for (unsigned y = 0; y < bm.rows; ++y)
    for (unsigned x = 0; x < bm.width; ++x) {
      // Rows are `pitch` bytes apart, which may be more than the width. Coverage goes into alpha
      // alone; the colour stays white.
      uint8_t v = bm.buffer[y * bm.pitch + x];
      img.pixels[(static_cast<size_t>(y) * bm.width + x) * 4 + 3] = v;
    }
  return place(img, {static_cast<float>(g->bitmap_left), static_cast<float>(g->bitmap_top)}, g->advance.x / 64.0f);
}

// Fills the atlas in rows from left to right, each as high as its tallest glyph. With the pen at
// 1000, a 30 pixel glyph needs 1032 of 1024 and starts a new row.
Glyph Font::place(const Image& bitmap, Vec2 bearing, float advance) {
  Glyph gl;
  gl.advance = advance;
  gl.bearing = bearing;
  // A space has no pixels; it keeps its advance and takes no atlas room.
  if (bitmap.empty()) return gl;
  if (penX_ + bitmap.width + kPad > kAtlasSize) {
    penX_ = 1;
    penY_ += rowHeight_ + kPad;
    rowHeight_ = 0;
  }
  // When the atlas is full the glyph keeps its advance but has size 0, so the text's spacing
  // holds. It is logged once per font.
  if (penY_ + bitmap.height + kPad > kAtlasSize) {
    if (!atlasFullLogged_) logf("font {}: glyph atlas full; further glyphs are not drawn", path_);
    atlasFullLogged_ = true;
    return gl;
  }
  Image& atlas = atlas_->editImage();
  for (int y = 0; y < bitmap.height; ++y)
    for (int x = 0; x < bitmap.width; ++x) {
      size_t src = (static_cast<size_t>(y) * bitmap.width + x) * 4;
      size_t dst = (static_cast<size_t>(penY_ + y) * atlas.width + penX_ + x) * 4;
      std::copy_n(&bitmap.pixels[src], 4, &atlas.pixels[dst]);
    }
  atlas_->changed();
  gl.size = {static_cast<float>(bitmap.width), static_cast<float>(bitmap.height)};
  float W = static_cast<float>(atlas.width), H = static_cast<float>(atlas.height);
  // Image rows count from the top, uv from the bottom: a 30 pixel glyph at row 1 spans v from 1 -
  // 31/1024 to 1 - 1/1024.
  gl.uvMin = {penX_ / W, 1 - (penY_ + bitmap.height) / H};
  gl.uvMax = {(penX_ + bitmap.width) / W, 1 - penY_ / H};
  penX_ += bitmap.width + kPad;
  rowHeight_ = std::max(rowHeight_, bitmap.height);
  return gl;
}

}  // namespace vt
