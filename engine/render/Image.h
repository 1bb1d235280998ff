#pragma once
// A picture in memory: RGBA, 8 bits a channel, row 0 at the top. Procedural pictures draw into it; files load
// into it (PNG, JPEG, ... through stb_image) and captures save from it as PNG.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace vt {

class Image {
 public:
  int width = 0;
  int height = 0;
  /// width * height * 4 bytes, row by row from the top.
  std::vector<uint8_t> pixels;

  Image() = default;
  /// A picture of w x h pixels filled with `fill`.
  Image(int w, int h, Color fill = {0, 0, 0, 0});

  /// True for a picture without pixels.
  bool empty() const { return width <= 0 || height <= 0; }
  /// Colour of a pixel (transparent black outside the picture).
  Color getPixel(int x, int y) const;
  /// Sets a pixel (ignored outside the picture).
  void setPixel(int x, int y, Color c);
  /// Draws `c` over a pixel with its alpha.
  void blendPixel(int x, int y, Color c);
  /// Sets every pixel.
  void fill(Color c);
  /// Fills a rectangle (pixels, x right, y down), clipped to the picture.
  void fillRect(int x, int y, int w, int h, Color c);
  /// Draws a rectangle's outline `thickness` pixels wide inside its bounds.
  void drawRect(int x, int y, int w, int h, Color c, int thickness = 1);
  /// Fills a rectangle with rounded corners (radius in pixels), edges smoothed.
  void fillRoundedRect(int x, int y, int w, int h, float radius, Color c);
  /// Fills a disc centred at (cx, cy) with radius r pixels, edge smoothed.
  void fillCircle(float cx, float cy, float r, Color c);
  /// Draws a ring between radii r0 and r1 pixels, edges smoothed.
  void drawRing(float cx, float cy, float r0, float r1, Color c);
  /// Draws a line `thickness` pixels wide, edges smoothed.
  void drawLine(float x0, float y0, float x1, float y1, Color c, float thickness = 1);
  /// Fills the whole picture with a gradient from `top` to `bottom`.
  void fillVerticalGradient(Color top, Color bottom);
  /// Draws `src` with its alpha over this picture, its top-left at (x, y).
  void blit(const Image& src, int x, int y);
  /// The picture upside down (GL reads and writes rows from the bottom).
  Image flippedVertically() const;
  /// A checker of `cells` x `cells` squares over size x size pixels.
  static Image checker(int size, int cells, Color a, Color b);

  /// Loads a picture file; logs what failed and where and returns nothing when it cannot.
  static std::optional<Image> loadFile(const std::string& path);
  /// Decodes a picture from bytes in memory (`what` names it in log lines).
  static std::optional<Image> decode(const uint8_t* data, size_t size, const std::string& what);
  /// Writes the picture as PNG (creating missing folders); logs and returns false on failure.
  bool savePng(const std::string& path) const;
};

}  // namespace vt
