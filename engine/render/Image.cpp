/*
 * Draws and stores RGBA pictures on the CPU. Colours are floats from 0 to 1 at the interface and
 * bytes in storage. The smoothed shapes walk a box clipped to the picture, measure each pixel
 * centre's signed distance to the shape, turn it into coverage and pass the colour with scaled
 * alpha to blendPixel(). Fills of the whole picture, gradients and checkers overwrite pixels
 * instead. Decoded files enter through one helper that takes over stb's buffer.
 */
#include "engine/render/Image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/Log.h"

namespace vt {
namespace {

// Clamps before scaling, so out-of-range colours saturate instead of wrapping: 2.0 gives 255, and
// 0.5 gives 127.5, rounded to 128.
uint8_t toByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Coverage of a pixel by a shape whose signed distance (pixels, negative inside) is d.
float coverage(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

Color withAlpha(Color c, float a) { return {c.r, c.g, c.b, c.a * a}; }

// Copies what stb decoded (always four channels here) into a picture and frees stb's buffer.
Image adoptStbPixels(uint8_t* p, int w, int h) {
  Image img;
  img.width = w;
  img.height = h;
  img.pixels.assign(p, p + static_cast<size_t>(w) * h * 4);
  stbi_image_free(p);
  return img;
}

}  // namespace

// The pixel count uses the clamped members, not the parameters, which works because width and
// height are declared before pixels. A negative size gives an empty picture.
Image::Image(int w, int h, Color fillColor)
    : width(std::max(0, w)), height(std::max(0, h)), pixels(static_cast<size_t>(width) * height * 4) {
  fill(fillColor);
}

Color Image::getPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
  // Widening y first keeps the product out of int. At width 10, pixel (3, 2) starts at byte (2 *
  // 10 + 3) * 4 = 92.
  const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Image::setPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
  p[0] = toByte(c.r);
  p[1] = toByte(c.g);
  p[2] = toByte(c.b);
  p[3] = toByte(c.a);
}

// Source-over blending with colours that are not premultiplied, hence the division by the
// resulting alpha. Red at alpha 0.5 over opaque blue gives alpha 1 and half of each; over a
// transparent pixel it gives alpha 0.5 and full red, so the hidden colour below does not darken
// it.
void Image::blendPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width || y >= height || c.a <= 0) return;
  if (c.a >= 1) return setPixel(x, y, c);
  Color d = getPixel(x, y);
  float a = c.a + d.a * (1 - c.a);
  auto mix = [&](float s, float t) { return a > 0 ? (s * c.a + t * d.a * (1 - c.a)) / a : 0.0f; };
  setPixel(x, y, {mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), a});
}

void Image::fill(Color c) {
  uint8_t b[4] = {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
  for (size_t i = 0; i < pixels.size(); i += 4) std::copy(b, b + 4, &pixels[i]);
}

// The limits are clipped once, so the loops visit only real pixels; a zero or negative size leaves
// them empty.
void Image::fillRect(int x, int y, int w, int h, Color c) {
  int x0 = std::max(0, x), y0 = std::max(0, y);
  int x1 = std::min(width, x + w), y1 = std::min(height, y + h);
  for (int yy = y0; yy < y1; ++yy)
    for (int xx = x0; xx < x1; ++xx) blendPixel(xx, yy, c);
}

void Image::drawRect(int x, int y, int w, int h, Color c, int t) {
  fillRect(x, y, w, t, c);
  fillRect(x, y + h - t, w, t, c);
  // The side strips leave out the rows of the top and bottom strips, so a translucent colour is
  // not blended twice at the corners. A 10 x 6 outline of thickness 1 has sides 4 high.
  fillRect(x, y + t, t, h - 2 * t, c);
  fillRect(x + w - t, y + t, t, h - 2 * t, c);
}

void Image::fillRoundedRect(int x, int y, int w, int h, float radius, Color c) {
  // The radius is capped at half the shorter side, so the inner box below never gets a negative
  // size.
  float r = std::clamp(radius, 0.0f, std::min(w, h) * 0.5f);
  float cx = x + w * 0.5f, cy = y + h * 0.5f;
  float hx = w * 0.5f - r, hy = h * 0.5f - r;
  for (int yy = std::max(0, y); yy < std::min(height, y + h); ++yy)
    for (int xx = std::max(0, x); xx < std::min(width, x + w); ++xx) {
      // Distance beyond an inner box shrunk by r, mirrored into one quadrant. For a 20 x 10 box at
      // the origin with r = 3, hx is 7 and hy is 2; pixel (1, 0) gives qx 1.5 and qy 2.5, so d is
      // about 2.92 - 3 = -0.08 and coverage about 0.58.
      float qx = std::abs(xx + 0.5f - cx) - hx, qy = std::abs(yy + 0.5f - cy) - hy;
      float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
      float d = outside + std::min(std::max(qx, qy), 0.0f) - r;
      blendPixel(xx, yy, withAlpha(c, coverage(d)));
    }
}

void Image::fillCircle(float cx, float cy, float r, Color c) { drawRing(cx, cy, 0, r, c); }

void Image::drawRing(float cx, float cy, float r0, float r1, Color c) {
  // The box reaches one pixel past the outer radius to include the smoothed edge.
  int x0 = std::max(0, static_cast<int>(std::floor(cx - r1 - 1)));
  int x1 = std::min(width, static_cast<int>(std::ceil(cx + r1 + 1)));
  int y0 = std::max(0, static_cast<int>(std::floor(cy - r1 - 1)));
  int y1 = std::min(height, static_cast<int>(std::ceil(cy + r1 + 1)));
  for (int yy = y0; yy < y1; ++yy)
    for (int xx = x0; xx < x1; ++xx) {
      float dist = std::hypot(xx + 0.5f - cx, yy + 0.5f - cy);
      // The larger of "past the outer edge" and "short of the inner edge" wins. With radii 4 and
      // 6, a distance of 5 gives -1 and full coverage, 6.2 gives 0.2 and coverage 0.3, and 3 gives
      // 1 and none.
      float d = std::max(dist - r1, r0 - dist);
      blendPixel(xx, yy, withAlpha(c, coverage(d)));
    }
}

void Image::drawLine(float ax, float ay, float bx, float by, Color c, float thickness) {
  float half = thickness * 0.5f;
  int x0 = std::max(0, static_cast<int>(std::floor(std::min(ax, bx) - half - 1)));
  int x1 = std::min(width, static_cast<int>(std::ceil(std::max(ax, bx) + half + 1)));
  int y0 = std::max(0, static_cast<int>(std::floor(std::min(ay, by) - half - 1)));
  int y1 = std::min(height, static_cast<int>(std::ceil(std::max(ay, by) + half + 1)));
  float dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
  for (int yy = y0; yy < y1; ++yy)
    for (int xx = x0; xx < x1; ++xx) {
      float px = xx + 0.5f - ax, py = yy + 0.5f - ay;
      // Position of the nearest point along the segment. Clamping it to the ends gives round caps,
      // and the length test avoids dividing by zero, so a zero-length line becomes a dot.
      float t = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.0f, 1.0f) : 0.0f;
      float d = std::hypot(px - t * dx, py - t * dy) - half;
      blendPixel(xx, yy, withAlpha(c, coverage(d)));
    }
}

void Image::fillVerticalGradient(Color top, Color bottom) {
  for (int y = 0; y < height; ++y) {
    // Dividing by height - 1 makes the last row exactly `bottom`: five rows give 0, 0.25, 0.5,
    // 0.75 and 1. A single row takes `top`.
    float t = height > 1 ? static_cast<float>(y) / (height - 1) : 0.0f;
    Color c = math::lerp(top, bottom, t);
    for (int x = 0; x < width; ++x) setPixel(x, y, c);
  }
}

// Relies on the bounds test in blendPixel() for clipping, so parts of `src` outside this picture
// are skipped one pixel at a time.
void Image::blit(const Image& src, int x, int y) {
  for (int yy = 0; yy < src.height; ++yy)
    for (int xx = 0; xx < src.width; ++xx) blendPixel(x + xx, y + yy, src.getPixel(xx, yy));
}

Image Image::flippedVertically() const {
  Image out;
  out.width = width;
  out.height = height;
  out.pixels.resize(pixels.size());
  size_t row = static_cast<size_t>(width) * 4;
  for (int y = 0; y < height; ++y)
    std::copy_n(&pixels[y * row], row, &out.pixels[(height - 1 - y) * row]);
  return out;
}

Image Image::checker(int size, int cells, Color a, Color b) {
  Image img(size, size);
  // Both limits keep the divisor and the cell at 1 or more. The division drops the remainder: 10
  // pixels in 4 cells gives cells of 2, so five fit along a side.
  int cell = std::max(1, size / std::max(1, cells));
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) img.setPixel(x, y, ((x / cell + y / cell) % 2) ? b : a);
  return img;
}

std::optional<Image> Image::decode(const uint8_t* data, size_t size, const std::string& what) {
  int w = 0, h = 0, n = 0;
  // The final 4 makes stb expand or convert to four channels whatever the source holds, which the
  // copy into `pixels` depends on; n only receives the source's own count.
  uint8_t* p = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &n, 4);
  if (!p) {
    Log::line(fmt::format("picture {} cannot be decoded: {}", what, stbi_failure_reason()));
    return std::nullopt;
  }
  return adoptStbPixels(p, w, h);
}

std::optional<Image> Image::loadFile(const std::string& path) {
  int w = 0, h = 0, n = 0;
  std::error_code ec;
  // Checked first so a missing file gets its own log line; the error_code form reports problems
  // without throwing.
  if (!std::filesystem::is_regular_file(path, ec)) {
    Log::line(fmt::format("picture file missing: {}", path));
    return std::nullopt;
  }
  uint8_t* p = stbi_load(path.c_str(), &w, &h, &n, 4);
  if (!p) {
    Log::line(fmt::format("picture file unreadable: {} ({})", path, stbi_failure_reason()));
    return std::nullopt;
  }
  return adoptStbPixels(p, w, h);
}

bool Image::savePng(const std::string& path) const {
  if (empty()) {
    Log::line(fmt::format("picture not written to {}: it is empty", path));
    return false;
  }
  std::error_code ec;
  auto parent = std::filesystem::path(path).parent_path();
  // A failure here is not reported by itself; it shows up as the failed write below.
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  if (!stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4)) {
    Log::line(fmt::format("picture not written to {}: cannot write the file", path));
    return false;
  }
  return true;
}

}  // namespace vt
