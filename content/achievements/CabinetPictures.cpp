/*
 * Makes two square pictures: a border computed for each pixel from its distance to the nearest
 * side, and an icon composed of BadgeCanvas shapes.
 */
#include "content/achievements/CabinetPictures.h"

#include <algorithm>
#include <cmath>

#include "content/achievements/BadgeCanvas.h"

namespace content {

vt::Image drawFrameGlow(int size) {
  vt::Image img(size, size);
  const float edge = size * 0.06f, glow = size * 0.16f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Measured from the pixel's centre. At size 128 the border is solid up to 7.68, then alpha
      // falls from 0.55 to 0 at 20.48.
      float d = std::min({x + 0.5f, y + 0.5f, size - x - 0.5f, size - y - 0.5f});
      if (d < edge)
        img.setPixel(x, y, {0.98f, 0.8f, 0.3f, 1});
      else if (d < glow)
        img.setPixel(x, y, {1, 0.85f, 0.4f, 0.55f * (1 - (d - edge) / (glow - edge))});
    }
  return img;
}

vt::Image drawGeneralIcon(int size) {
  BadgeCanvas b(size);
  b.disc({0, 0}, 0.98f, {0.1f, 0.25f, 0.45f, 1});
  b.ring({0, 0}, 0.88f, 0.98f, {0.55f, 0.8f, 1, 1});
  const vt::Color white{0.95f, 0.97f, 1, 1};
  b.polygon({{-0.28f, -0.62f}, {0.28f, -0.62f}, {0.04f, 0.15f}, {-0.04f, 0.15f}}, white);  // mast
  b.disc({0, 0.22f}, 0.1f, white);
  for (int i = 1; i <= 2; ++i) {  // waves on both sides
    // Radii 0.38 and 0.56, centred on the mast's tip.
    float r = 0.2f + 0.18f * i;
    b.ellipse({0, 0.22f}, r, r, 0, 0.07f, white, -45, 45);
    b.ellipse({0, 0.22f}, r, r, 0, 0.07f, white, 135, 225);
  }
  return std::move(b.image());
}

}  // namespace content
