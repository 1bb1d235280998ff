/*
 * Draws badge pictures from simple shapes into one image, mapping the caller's coordinates to
 * pixels on the way. Discs, rings and single lines go straight to the image's own drawing calls.
 * Boxes, stars and gears become point lists filled by the polygon routine, and ellipses become
 * point lists stroked by the polyline routine. Shapes are laid over what is already there, so the
 * order of calls is the order of layers. Clipping changes only pixels already drawn, so it belongs
 * after the shapes it should cut.
 */
#include "content/achievements/BadgeCanvas.h"

#include <algorithm>
#include <cmath>

namespace content {
namespace {

constexpr float kPi = vt::math::kPi;

// Turns from the x axis toward the y axis: (1, 0) by 90 degrees gives (0, 1).
vt::Vec2 rotated(vt::Vec2 v, float degrees) {
  float a = degrees * kPi / 180.0f, c = std::cos(a), s = std::sin(a);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

BadgeCanvas::BadgeCanvas(int size) : image_(size, size), half_(size * 0.5f) {}

void BadgeCanvas::disc(vt::Vec2 c, float r, vt::Color col) { image_.fillCircle(px(c.x), py(c.y), scale(r), col); }

void BadgeCanvas::ring(vt::Vec2 c, float r0, float r1, vt::Color col) {
  image_.drawRing(px(c.x), py(c.y), scale(r0), scale(r1), col);
}

void BadgeCanvas::line(vt::Vec2 a, vt::Vec2 b, float width, vt::Color col) {
  image_.drawLine(px(a.x), py(a.y), px(b.x), py(b.y), col, scale(width));
}

void BadgeCanvas::polyline(const std::vector<vt::Vec2>& pts, float width, vt::Color col, bool closed) {
  if (pts.size() < 2) return;
  // Segments overlap at the joins, where alpha would add up: draw the stroke opaque into a mask over its bounds
  // first and lay it over once.
  float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
  for (auto v : pts) {
    x0 = std::min(x0, px(v.x)), x1 = std::max(x1, px(v.x));
    y0 = std::min(y0, py(v.y)), y1 = std::max(y1, py(v.y));
  }
  // The stroke reaches half its width past the points; a full width plus 2 pixels leaves room for
  // soft edges.
  const float pad = scale(width) + 2;
  const int left = std::max(0, int(x0 - pad)), top = std::max(0, int(y0 - pad));
  // Right and bottom are exclusive, hence the + 1.
  const int right = std::min(image_.width, int(x1 + pad) + 1), bottom = std::min(image_.height, int(y1 + pad) + 1);
  // A stroke wholly outside the image ends here, before a mask of zero or negative size is made.
  if (left >= right || top >= bottom) return;
  vt::Image mask(right - left, bottom - top);
  const vt::Color solid{1, 1, 1, 1};
  auto segment = [&](vt::Vec2 a, vt::Vec2 b) {
    mask.drawLine(px(a.x) - left, py(a.y) - top, px(b.x) - left, py(b.y) - top, solid, scale(width));
  };
  for (size_t i = 0; i + 1 < pts.size(); ++i) segment(pts[i], pts[i + 1]);
  // With two points the closing segment would only retrace the first.
  if (closed && pts.size() > 2) segment(pts.back(), pts.front());
  for (int y = 0; y < mask.height; ++y)
    for (int x = 0; x < mask.width; ++x) {
      float a = mask.getPixel(x, y).a;
      // The mask scales the colour's alpha once per pixel: at alpha 0.5 a join covered by two
      // segments stays 0.5.
      if (a > 0) image_.blendPixel(left + x, top + y, {col.r, col.g, col.b, col.a * a});
    }
}

void BadgeCanvas::polygon(const std::vector<vt::Vec2>& pts, vt::Color col) {
  if (pts.size() < 3) return;
  std::vector<vt::Vec2> p;
  p.reserve(pts.size());
  float y0 = 1e9f, y1 = -1e9f;
  for (auto v : pts) {
    p.push_back({px(v.x), py(v.y)});
    y0 = std::min(y0, p.back().y), y1 = std::max(y1, p.back().y);
  }
  // Even-odd scanlines, 4 a pixel row and 4 samples a pixel across them: each pixel's coverage out of 16.
  constexpr int kSub = 4;
  const int w = image_.width;
  std::vector<int> hits(w);
  std::vector<float> xs;
  for (int y = std::max(0, int(y0)); y < std::min(image_.height, int(y1) + 1); ++y) {
    std::fill(hits.begin(), hits.end(), 0);
    // An empty span: if no sample hits, lo stays above hi and the blending loop doesn't run.
    int lo = w, hi = -1;
    for (int sy = 0; sy < kSub; ++sy) {
      const float ys = y + (sy + 0.5f) / kSub;
      xs.clear();
      // j trails i and starts at the last point, which closes the outline. The test counts an
      // endpoint lying exactly on the scanline as not above it, so crossings come in pairs, and it
      // skips level edges, so the division is never by zero.
      for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        if ((p[i].y > ys) != (p[j].y > ys)) xs.push_back(p[i].x + (ys - p[i].y) * (p[j].x - p[i].x) / (p[j].y - p[i].y));
      std::sort(xs.begin(), xs.end());
      // Filled between crossings 0 and 1, 2 and 3 and so on; where an outline overlaps itself
      // twice, a hole remains.
      for (size_t k = 0; k + 1 < xs.size(); k += 2) {
        // samples at x + (sx + 0.5) / 4 that fall in [a, b)
        const int first = std::max(0, static_cast<int>(std::ceil(xs[k] * kSub - 0.5f)));
        // For a span from 2.3 to 3.1, first = ceil(8.7) = 9 and last = ceil(11.9) = 12: samples 9,
        // 10 and 11 fall in pixel 2, which gains 3 hits. Both ends are clamped to the image.
        const int last = std::min(w * kSub, static_cast<int>(std::ceil(xs[k + 1] * kSub - 0.5f)));
        for (int s4 = first; s4 < last; ++s4) ++hits[s4 / kSub];
        if (first < last) lo = std::min(lo, first / kSub), hi = std::max(hi, (last - 1) / kSub);
      }
    }
    // Six hits out of 16 blend at 0.375 of the colour's alpha.
    for (int x = lo; x <= hi; ++x)
      if (hits[x]) image_.blendPixel(x, y, {col.r, col.g, col.b, col.a * hits[x] / float(kSub * kSub)});
  }
}

void BadgeCanvas::box(vt::Vec2 centre, vt::Vec2 size, float degrees, vt::Color col) {
  vt::Vec2 h = size * 0.5f;
  // Corners go round in order; swapping two would make the outline cross itself.
  polygon({centre + rotated({-h.x, -h.y}, degrees), centre + rotated({h.x, -h.y}, degrees),
           centre + rotated({h.x, h.y}, degrees), centre + rotated({-h.x, h.y}, degrees)},
          col);
}

void BadgeCanvas::ellipse(vt::Vec2 c, float rx, float ry, float degrees, float width, vt::Color col, float fromDeg,
                          float toDeg) {
  std::vector<vt::Vec2> pts;
  // One point per 3 degrees; the 0.01 keeps rounding from losing the end point. From 0 to 360
  // gives 121 points, the last on top of the first. A range whose end lies before its start draws
  // nothing.
  for (float a = fromDeg; a <= toDeg + 0.01f; a += 3) {
    float t = a * kPi / 180.0f;
    pts.push_back(c + rotated({rx * std::cos(t), ry * std::sin(t)}, degrees));
  }
  polyline(pts, width, col);
}

void BadgeCanvas::star(vt::Vec2 c, float r, vt::Color col) {
  std::vector<vt::Vec2> pts;
  for (int i = 0; i < 10; ++i) {
    // Even points are tips, odd ones notches at 0.42 of the radius; the first tip is at 90
    // degrees, at (0, r) from the centre.
    float t = (90 + i * 36) * kPi / 180.0f, rr = i % 2 ? r * 0.42f : r;
    pts.push_back(c + vt::Vec2(rr * std::cos(t), rr * std::sin(t)));
  }
  polygon(pts, col);
}

void BadgeCanvas::gear(vt::Vec2 c, float r, int teeth, float turnDegrees, vt::Color col, vt::Color hole) {
  std::vector<vt::Vec2> pts;
  // With 12 teeth a step is 30 degrees, and a tooth has its full radius from 10.2 to 19.8 degrees
  // of it.
  const float step = 360.0f / teeth;
  for (int i = 0; i < teeth; ++i) {
    float base = turnDegrees + i * step;
    // root, flank up, tip, flank down: a trapezoid tooth on each step
    for (auto [frac, rad] : {std::pair{0.0f, 0.78f}, {0.22f, 0.78f}, {0.34f, 1.0f}, {0.66f, 1.0f}, {0.78f, 0.78f}}) {
      float t = (base + frac * step) * kPi / 180.0f;
      pts.push_back(c + vt::Vec2(r * rad * std::cos(t), r * rad * std::sin(t)));
    }
  }
  polygon(pts, col);
  // The hole is painted over the gear, not cut out, so its colour must match what should show
  // through.
  disc(c, r * 0.3f, hole);
}

// Only returns the outline; drawing it is up to the caller. The same seed gives the same rock.
std::vector<vt::Vec2> BadgeCanvas::rock(vt::Vec2 c, float r, int seed) const {
  std::vector<vt::Vec2> pts;
  for (int i = 0; i < 24; ++i) {
    float t = i * 2 * kPi / 24;
    // Whole multiples of t make the outline meet itself after a full turn. The three terms add up
    // to at most 0.26 either way, so the horizontal radius factor stays within 0.74 and 1.26.
    float bump = 0.13f * std::sin(3 * t + seed) + 0.08f * std::sin(5 * t + 2.1f * seed) + 0.05f * std::cos(7 * t + seed);
    pts.push_back(c + vt::Vec2(r * (1 + bump) * std::cos(t), r * (0.88f + bump) * std::sin(t)));
  }
  return pts;
}

void BadgeCanvas::clipToDisc(float r) {
  const float rr = scale(r);
  for (int y = 0; y < image_.height; ++y)
    for (int x = 0; x < image_.width; ++x) {
      float d = std::hypot(x + 0.5f - half_, y + 0.5f - half_) - rr;
      // d is the distance of the pixel's centre from the edge, negative inside. Pixels at least
      // half a pixel inside stay untouched; the rest fade over one pixel: d = 0 keeps half the
      // alpha, d = 0.25 a quarter, from 0.5 on nothing.
      if (d <= -0.5f) continue;
      vt::Color p = image_.getPixel(x, y);
      p.a *= std::clamp(0.5f - d, 0.0f, 1.0f);
      image_.setPixel(x, y, p);
    }
}

}  // namespace content
