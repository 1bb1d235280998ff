#pragma once
// Drawing in badge units for the procedural badges: the badge is the disc of radius 1 around the origin, x to the
// right, y up; sizes are in the same units. Draws into a square picture.
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Image.h"

namespace content {

class BadgeCanvas {
 public:
  explicit BadgeCanvas(int size);

  vt::Image& image() { return image_; }

  void disc(vt::Vec2 c, float r, vt::Color col);
  void ring(vt::Vec2 c, float r0, float r1, vt::Color col);
  void line(vt::Vec2 a, vt::Vec2 b, float width, vt::Color col);
  /// Joined line segments through the points.
  void polyline(const std::vector<vt::Vec2>& pts, float width, vt::Color col, bool closed = false);
  /// Fills a simple polygon (either winding), edges smoothed.
  void polygon(const std::vector<vt::Vec2>& pts, vt::Color col);
  /// A rectangle turned by `degrees` about its centre.
  void box(vt::Vec2 centre, vt::Vec2 size, float degrees, vt::Color col);
  /// An ellipse outline (radii rx, ry, turned by `degrees`) from angle `fromDeg` to `toDeg`.
  void ellipse(vt::Vec2 c, float rx, float ry, float degrees, float width, vt::Color col, float fromDeg = 0,
               float toDeg = 360);
  /// A five-pointed star of outer radius r.
  void star(vt::Vec2 c, float r, vt::Color col);
  /// A gear: n teeth around a disc of radius r, with a hole.
  void gear(vt::Vec2 c, float r, int teeth, float turnDegrees, vt::Color col, vt::Color hole);
  /// A lumpy rock outline of mean radius r; `seed` picks its shape.
  std::vector<vt::Vec2> rock(vt::Vec2 c, float r, int seed) const;
  /// Clears everything outside the unit disc, so the badge is round.
  void clipToDisc(float r);

 private:
  float px(float x) const { return half_ + x * half_; }
  float py(float y) const { return half_ - y * half_; }
  float scale(float s) const { return s * half_; }
  vt::Image image_;
  float half_;
};

}  // namespace content
