/*
 * Draws laid-out text into an image in memory. Each glyph quad is moved to picture space and
 * clipped, then every pixel whose centre it covers blends the ink with the coverage read from the
 * font atlas.
 */
#include "engine/render/TextPicture.h"

#include <algorithm>
#include <cmath>

namespace vt {
namespace {

// Coverage of the atlas at (u, v) (v up), bilinear.
float sample(const Image& atlas, float u, float v) {
  // Pixel centres lie at half positions: with width 4, u = 0.375 gives x = 1, exactly the second
  // column. At u = 0 the left neighbour is -1, so this relies on getPixel accepting positions just
  // outside.
  float x = u * atlas.width - 0.5f, y = (1 - v) * atlas.height - 0.5f;
  int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  float fx = x - x0, fy = y - y0;
  auto a = [&](int px, int py) { return atlas.getPixel(px, py).a; };
  float top = a(x0, y0) * (1 - fx) + a(x0 + 1, y0) * fx;
  float bottom = a(x0, y0 + 1) * (1 - fx) + a(x0 + 1, y0 + 1) * fx;
  return top * (1 - fy) + bottom * fy;
}

}  // namespace

void drawText(Image& picture, const Font& font, const TextLayout& layout, Vec2 origin, Color ink) {
  const TextureRef& atlasTexture = font.atlas();
  if (!atlasTexture) return;
  const Image& atlas = atlasTexture->image();
  for (const GlyphQuad& q : layout.quads) {
    // Picture rows run down, layout y runs up.
    float left = origin.x + q.min.x, right = origin.x + q.max.x;
    float top = origin.y - q.max.y, bottom = origin.y - q.min.y;
    // Also keeps the divisions below from dividing by zero.
    if (right <= left || bottom <= top) continue;
    int x0 = std::max(0, static_cast<int>(std::floor(left))), x1 = std::min(picture.width, static_cast<int>(std::ceil(right)));
    int y0 = std::max(0, static_cast<int>(std::floor(top))), y1 = std::min(picture.height, static_cast<int>(std::ceil(bottom)));
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        float s = (x + 0.5f - left) / (right - left), t = (y + 0.5f - top) / (bottom - top);
        // Rounding outwards admits border pixels: with left = 2.6, column 2 has its centre at 2.5
        // and is dropped.
        if (s < 0 || s > 1 || t < 0 || t > 1) continue;
        float u = q.uvMin.x + (q.uvMax.x - q.uvMin.x) * s;
        // t runs down from the glyph's top, so t = 0 reads uvMax.y.
        float v = q.uvMax.y + (q.uvMin.y - q.uvMax.y) * t;
        float cover = sample(atlas, u, v);
        if (cover > 0) picture.blendPixel(x, y, {ink.r, ink.g, ink.b, ink.a * cover});
      }
  }
}

}  // namespace vt
