#include "content/panels/ButtonPictures.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Image.h"
#include "engine/ui/Pictures.h"
#include "game/ui/genericControlPanelSetup.h"

namespace content {
namespace {

constexpr float kPi = 3.14159265f;
constexpr int kPictureSize = 192;

bool has(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

// Icons are drawn on a 0-1 square: a maps a point of it into the icon area, s a length.
struct Pen {
  vt::Image& img;
  vt::Vec2 min;
  float size;
  vt::Color ink;
  vt::Vec2 a(float x, float y) const { return min + vt::Vec2(x, y) * size; }
  float s(float v) const { return v * size; }
  void line(float x0, float y0, float x1, float y1, float w) const {
    vt::Vec2 p = a(x0, y0), q = a(x1, y1);
    img.drawLine(p.x, p.y, q.x, q.y, ink, s(w));
  }
  void disc(float x, float y, float r) const {
    vt::Vec2 p = a(x, y);
    img.fillCircle(p.x, p.y, s(r), ink);
  }
  void ring(float x, float y, float r, float w) const {
    vt::Vec2 p = a(x, y);
    img.drawRing(p.x, p.y, s(r - w / 2), s(r + w / 2), ink);
  }
  // An arc from angle a0 to a1 (degrees, 0 = right, clockwise on the picture as y runs down).
  void arc(float x, float y, float r, float a0, float a1, float w) const {
    const int n = 24;
    for (int i = 0; i < n; ++i) {
      float t0 = (a0 + (a1 - a0) * i / n) * kPi / 180, t1 = (a0 + (a1 - a0) * (i + 1) / n) * kPi / 180;
      line(x + r * std::cos(t0), y + r * std::sin(t0), x + r * std::cos(t1), y + r * std::sin(t1), w);
    }
  }
  void box(float x, float y, float w, float h) const {
    vt::Vec2 p = a(x, y);
    img.fillRect(static_cast<int>(p.x), static_cast<int>(p.y), static_cast<int>(s(w)), static_cast<int>(s(h)), ink);
  }
};

// Flight assist: a flight-path arrow inside a steadying ring; "off" strikes it through.
void autoFly(const Pen& p, bool on) {
  p.ring(0.5f, 0.5f, 0.36f, 0.07f);
  p.line(0.5f, 0.78f, 0.5f, 0.26f, 0.09f);
  p.line(0.5f, 0.22f, 0.33f, 0.42f, 0.09f);
  p.line(0.5f, 0.22f, 0.67f, 0.42f, 0.09f);
  if (on)
    p.disc(0.82f, 0.82f, 0.11f);
  else
    p.line(0.15f, 0.85f, 0.85f, 0.15f, 0.09f);
}

void gear(const Pen& p) {
  for (int i = 0; i < 8; ++i) {
    float t = i * kPi / 4;
    p.line(0.5f + 0.24f * std::cos(t), 0.5f + 0.24f * std::sin(t), 0.5f + 0.42f * std::cos(t),
           0.5f + 0.42f * std::sin(t), 0.13f);
  }
  p.ring(0.5f, 0.5f, 0.25f, 0.14f);
}

// Quality: three rising bars, as many filled as the level, the rest in outline.
void quality(const Pen& p, int level) {
  for (int i = 0; i < 3; ++i) {
    float x = 0.14f + i * 0.26f, h = 0.28f + 0.2f * i, top = 0.86f - h;
    if (i < level) {
      p.box(x, top, 0.2f, h);
    } else {
      p.line(x, top, x + 0.2f, top, 0.05f);
      p.line(x, 0.86f, x + 0.2f, 0.86f, 0.05f);
      p.line(x, top, x, 0.86f, 0.05f);
      p.line(x + 0.2f, top, x + 0.2f, 0.86f, 0.05f);
    }
  }
}

void music(const Pen& p) {
  p.disc(0.3f, 0.74f, 0.12f);
  p.disc(0.72f, 0.66f, 0.12f);
  p.line(0.41f, 0.74f, 0.41f, 0.2f, 0.06f);
  p.line(0.83f, 0.66f, 0.83f, 0.12f, 0.06f);
  p.line(0.41f, 0.22f, 0.83f, 0.14f, 0.12f);
}

void speaker(const Pen& p) {
  p.box(0.12f, 0.38f, 0.16f, 0.24f);
  for (int i = 0; i <= 8; ++i) {
    float y = 0.2f + 0.6f * i / 8;
    p.line(0.26f, 0.5f + (y - 0.5f) * 0.4f, 0.48f, y, 0.06f);
  }
  p.arc(0.5f, 0.5f, 0.18f, -50, 50, 0.06f);
  p.arc(0.5f, 0.5f, 0.32f, -50, 50, 0.06f);
}

// Missions: a flag on a pole.
void flag(const Pen& p) {
  p.line(0.26f, 0.1f, 0.26f, 0.9f, 0.07f);
  for (int i = 0; i <= 10; ++i) {
    float x = 0.28f + 0.5f * i / 10;
    float wave = 0.04f * std::sin(i * kPi / 5);
    p.line(x, 0.14f + wave, x, 0.48f + wave, 0.06f);
  }
  p.disc(0.26f, 0.9f, 0.06f);
}

// Quit: the power symbol, a ring open at the top with a bar through the gap.
void power(const Pen& p) {
  p.arc(0.5f, 0.54f, 0.32f, -55, 235, 0.09f);
  p.line(0.5f, 0.1f, 0.5f, 0.5f, 0.09f);
}

}  // namespace

bool drawPanelIcon(vt::Image& picture, const std::string& name, vt::Vec2 min, vt::Vec2 max, vt::Color ink) {
  const float side = std::min(max.x - min.x, max.y - min.y);
  // A margin inside the generator's icon plate.
  const Pen p{picture, min + vt::Vec2(side * 0.1f), side * 0.8f, ink};
  // Tested in this order on the name, the first match wins.
  static const struct {
    const char* part;
    void (*draw)(const Pen&);
  } icons[] = {
      {"autoFly_on", [](const Pen& q) { autoFly(q, true); }},
      {"autoFly_off", [](const Pen& q) { autoFly(q, false); }},
      {"settings", gear},
      {"graphics_quality_low", [](const Pen& q) { quality(q, 1); }},
      {"graphics_quality_med", [](const Pen& q) { quality(q, 2); }},
      {"graphics_quality_high", [](const Pen& q) { quality(q, 3); }},
      {"sound_music", music},
      {"sound_effects", speaker},
      {"missions", flag},
      {"quit", power},
  };
  for (const auto& icon : icons)
    if (has(name, icon.part)) {
      icon.draw(p);
      return true;
    }
  return false;
}

void registerButtonPictures() {
  const std::string folder = game::genericControlPanelSetup::kButtonFolder;
  vt::ui::Pictures::setDrawnSize(folder, kPictureSize, kPictureSize);
  vt::ui::Pictures::setIconPainter(folder, drawPanelIcon);
}

}  // namespace content
