/*
 * Paints achievement badges as layers of simple shapes. A table maps each badge name to a painter,
 * and every painter starts with a medal background, then calls helpers for globes, shuttles,
 * satellites, rocks and gears. Later shapes cover earlier ones, so the order of calls is the depth
 * order. drawBadge looks a painter up, runs it on a fresh canvas, cuts the result round and moves
 * the picture out. registerBadges gives the engine a maker that uses the same table.
 */
#include "content/achievements/Badges.h"

#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "content/achievements/BadgeCanvas.h"
#include "engine/ui/Pictures.h"
#include "game/achievements/achievementTable.h"

namespace content {
namespace {

using vt::Color;
using vt::Vec2;
using Painter = std::function<void(BadgeCanvas&)>;

constexpr float kPi = vt::math::kPi;

const Color kWhite{0.95f, 0.96f, 0.98f, 1};
const Color kDark{0.08f, 0.09f, 0.12f, 1};
const Color kGold{0.98f, 0.78f, 0.25f, 1};
const Color kSilver{0.78f, 0.81f, 0.86f, 1};
const Color kBronze{0.80f, 0.50f, 0.26f, 1};
const Color kPanelBlue{0.20f, 0.38f, 0.80f, 1};
const Color kOcean{0.16f, 0.42f, 0.82f, 1};
const Color kLand{0.30f, 0.66f, 0.32f, 1};
const Color kRock{0.50f, 0.45f, 0.41f, 1};
const Color kRockDark{0.33f, 0.29f, 0.27f, 1};
const Color kFire{1.0f, 0.55f, 0.15f, 1};

// Scales the colour channels and keeps alpha. Nothing is clamped here: a factor above 1 can pass
// 1, as kGold's red does at 1.15 (0.98 * 1.15 = 1.127).
Color shade(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

/// The medal every badge sits on: a rim in the colour of its experience around a night-sky field.
void medal(BadgeCanvas& b, Color rim, Color skyTop, Color skyBottom) {
  // The gradient is the backdrop, so it has to come before every other shape.
  b.image().fillVerticalGradient(skyTop, skyBottom);
  // a few fixed stars
  const Vec2 stars[] = {{-0.55f, 0.5f}, {0.42f, 0.62f}, {0.65f, 0.15f}, {-0.7f, -0.1f}, {0.1f, 0.75f},
                        {-0.3f, 0.7f},  {0.7f, -0.35f}, {-0.5f, -0.55f}};
  for (Vec2 s : stars) b.disc(s, 0.012f, {1, 1, 1, 0.8f});
  b.ring({0, 0}, 0.86f, 0.99f, rim);
  // A darker inner and a brighter outer edge, each 0.025 wide, make the flat rim look raised. The
  // outer radius 0.99 is also the one drawBadge clips to.
  b.ring({0, 0}, 0.86f, 0.885f, shade(rim, 0.6f));
  b.ring({0, 0}, 0.965f, 0.99f, shade(rim, 1.15f));
}

void earthMedal(BadgeCanvas& b, Color rim) { medal(b, rim, {0.04f, 0.06f, 0.18f, 1}, {0.10f, 0.16f, 0.38f, 1}); }
void issMedal(BadgeCanvas& b, Color rim) { medal(b, rim, {0.03f, 0.10f, 0.14f, 1}, {0.06f, 0.26f, 0.32f, 1}); }
void asteroidMedal(BadgeCanvas& b, Color rim) { medal(b, rim, {0.12f, 0.04f, 0.04f, 1}, {0.30f, 0.10f, 0.06f, 1}); }

// All offsets and sizes are multiples of r, so the globe can be placed partly outside the badge to
// show only a cap. The pale disc is 6% larger and lies underneath, leaving a thin haze around the
// ocean. The land corners stay within r, the farthest at about 0.81 r.
void earthGlobe(BadgeCanvas& b, Vec2 c, float r) {
  b.disc(c, r * 1.06f, {0.5f, 0.75f, 1, 0.35f});
  b.disc(c, r, kOcean);
  b.polygon({c + Vec2(-0.6f, 0.5f) * r, c + Vec2(-0.1f, 0.7f) * r, c + Vec2(0.1f, 0.3f) * r,
             c + Vec2(-0.2f, -0.1f) * r, c + Vec2(-0.55f, 0.05f) * r},
            kLand);
  b.polygon({c + Vec2(0.3f, -0.2f) * r, c + Vec2(0.7f, 0.1f) * r, c + Vec2(0.6f, -0.55f) * r,
             c + Vec2(0.25f, -0.7f) * r},
            kLand);
  b.ellipse(c + Vec2(0.05f, 0.1f) * r, 0.55f * r, 0.3f * r, -15, 0.07f * r, {1, 1, 1, 0.75f}, 200, 300);  // cloud
}

/// The orbiter from the side, nose to the right.
void shuttle(BadgeCanvas& b, Vec2 c, float s, float degrees = 0) {
  // Maps model coordinates to the badge: turn counter-clockwise by `degrees`, scale by s, then
  // move to c. At 90 degrees the nose direction (1, 0) becomes (0, 1), straight up.
  auto p = [&](float x, float y) {
    float a = degrees * kPi / 180, cs = std::cos(a), sn = std::sin(a);
    return c + Vec2(x * cs - y * sn, x * sn + y * cs) * s;
  };
  // The wing goes first so that the hull hides its root, between y -0.1 and -0.02.
  b.polygon({p(-0.55f, -0.02f), p(0.2f, -0.02f), p(-0.2f, -0.28f), p(-0.5f, -0.28f)}, shade(kSilver, 0.8f));  // wing
  b.polygon({p(-0.62f, -0.1f), p(0.45f, -0.1f), p(0.62f, -0.02f), p(0.66f, 0.04f), p(0.5f, 0.12f),
             p(-0.5f, 0.12f)},
            kWhite);
  // The dark belly repeats the hull's three lower corners; change both together or the edges part.
  b.polygon({p(-0.62f, -0.1f), p(0.45f, -0.1f), p(0.62f, -0.02f), p(0.4f, -0.04f), p(-0.62f, -0.04f)}, kDark);
  b.polygon({p(-0.55f, 0.12f), p(-0.38f, 0.12f), p(-0.5f, 0.38f), p(-0.6f, 0.38f)}, kWhite);  // tail fin
  b.polygon({p(0.42f, 0.11f), p(0.52f, 0.1f), p(0.48f, 0.05f), p(0.4f, 0.06f)}, kDark);        // windows
  // box() turns a shape only about its own centre, so it needs the angle again although p() has
  // already turned the position.
  b.box(p(-0.66f, 0.0f), Vec2(0.08f, 0.14f) * s, degrees, shade(kSilver, 0.6f));               // engines
}

/// A small astronaut in a white suit, floating.
void astronaut(BadgeCanvas& b, Vec2 c, float s, float degrees = 0) {
  auto p = [&](float x, float y) {
    float a = degrees * kPi / 180, cs = std::cos(a), sn = std::sin(a);
    return c + Vec2(x * cs - y * sn, x * sn + y * cs) * s;
  };
  // The limbs begin inside the torso's outline and are drawn before it, so the torso covers their
  // inner ends.
  b.line(p(-0.12f, 0.05f), p(-0.32f, -0.12f), 0.11f * s, kWhite);  // arms
  b.line(p(0.12f, 0.05f), p(0.33f, 0.2f), 0.11f * s, kWhite);
  b.line(p(-0.07f, -0.25f), p(-0.16f, -0.55f), 0.12f * s, kWhite);  // legs
  b.line(p(0.07f, -0.25f), p(0.18f, -0.52f), 0.12f * s, kWhite);
  b.box(p(0, -0.06f), Vec2(0.3f, 0.4f) * s, degrees, kWhite);            // torso
  b.box(p(-0.02f, -0.02f), Vec2(0.1f, 0.12f) * s, degrees, kPanelBlue);  // chest panel
  b.disc(p(0, 0.27f), 0.17f * s, kWhite);                                // helmet
  b.disc(p(0.03f, 0.27f), 0.11f * s, kGold);                             // visor
  b.disc(p(0.06f, 0.3f), 0.035f * s, {1, 1, 1, 0.7f});
}

// The boom is painted first and runs from -0.7 to 0.7; the panels and the body then cover most of
// it, leaving it visible only in the gaps between them.
void satellite(BadgeCanvas& b, Vec2 c, float s, float degrees = 0) {
  auto p = [&](float x, float y) {
    float a = degrees * kPi / 180, cs = std::cos(a), sn = std::sin(a);
    return c + Vec2(x * cs - y * sn, x * sn + y * cs) * s;
  };
  b.line(p(-0.7f, 0), p(0.7f, 0), 0.04f * s, kSilver);
  for (float side : {-1.0f, 1.0f}) {
    Vec2 centre = p(side * 0.52f, 0);
    b.box(centre, Vec2(0.38f, 0.3f) * s, degrees, kPanelBlue);
    // Three lines cut the 0.38 wide panel into four cells of 0.095. On the right side they stand
    // at x 0.425, 0.52 and 0.615.
    for (int i = 1; i < 4; ++i)
      b.line(p(side * 0.52f - 0.19f + i * 0.095f, -0.15f), p(side * 0.52f - 0.19f + i * 0.095f, 0.15f),
             0.012f * s, {0.6f, 0.75f, 1, 1});
    b.line(p(side * 0.52f - 0.19f, 0), p(side * 0.52f + 0.19f, 0), 0.012f * s, {0.6f, 0.75f, 1, 1});
  }
  b.box(p(0, 0), Vec2(0.3f, 0.34f) * s, degrees, kGold);
  b.box(p(0, 0.0f), Vec2(0.22f, 0.03f) * s, degrees, shade(kGold, 0.7f));
  b.line(p(0, 0.17f), p(0, 0.3f), 0.03f * s, kSilver);
  b.ellipse(p(0, 0.34f), 0.12f * s, 0.05f * s, degrees, 0.035f * s, kWhite);
}

// `seed` chooses the outline and also which crater sits where. It must not be negative, since the
// remainder used as an index below would then be negative too.
void asteroid(BadgeCanvas& b, Vec2 c, float r, int seed) {
  b.polygon(b.rock(c, r, seed), kRock);
  // A translucent, smaller rock shifted to the lower right shades that side. Its centre moves 0.17
  // r and its mean radius is 0.8 r, so on average it reaches 0.97 r and stays close to the
  // outline.
  b.polygon(b.rock(c + Vec2(0.12f, -0.12f) * r, r * 0.8f, seed + 3), {0.2f, 0.17f, 0.15f, 0.35f});
  const Vec2 craters[] = {{-0.35f, 0.25f}, {0.3f, 0.3f}, {0.05f, -0.35f}, {-0.2f, -0.1f}};
  const float sizes[] = {0.22f, 0.14f, 0.18f, 0.1f};
  for (int i = 0; i < 4; ++i) {
    // Positions rotate with the seed while sizes stay in order: with seed 1 the largest crater,
    // 0.22 r, lands at (0.3, 0.3).
    Vec2 k = craters[(i + seed) % 4];
    float cr = sizes[i] * r;
    b.disc(c + k * r, cr, kRockDark);
    // The darker inner disc is shifted up and right, which leaves a wider lighter crescent at the
    // crater's lower left.
    b.disc(c + k * r + Vec2(0.02f, 0.025f) * r, cr * 0.75f, shade(kRockDark, 0.8f));
  }
}

/// The dark mouth of a tunnel into the rock, with light rings going deeper.
void tunnelMouth(BadgeCanvas& b, Vec2 c, float r) {
  b.disc(c, r, {0.05f, 0.03f, 0.02f, 1});
  // The outer radii shrink to 0.78, 0.56 and 0.34 of r while the centres sink by 0.05 r a step,
  // giving the look of depth. The thickness 0.015 does not scale with r, so r has to stay above
  // about 0.044 for the smallest ring to keep a positive inner radius.
  for (int i = 1; i < 4; ++i) b.ring(c + Vec2(0.0f, -0.05f * i) * r, r * (1 - 0.22f * i) - 0.015f, r * (1 - 0.22f * i), kFire);
}

void gearsBadge(BadgeCanvas& b, int count, Color rim, Color metal) {
  issMedal(b, rim);
  // a strip of solar cells behind the gears: the solar panel they fix
  b.box({0, -0.52f}, {1.2f, 0.26f}, 0, kPanelBlue);
  // Lines at x -0.48 to 0.48, spanning exactly the strip's height (-0.52 plus or minus 0.13).
  for (int i = -2; i <= 2; ++i) b.line({i * 0.24f, -0.65f}, {i * 0.24f, -0.39f}, 0.012f, {0.6f, 0.75f, 1, 1});
  // The radius follows from the spacing on the circle of radius 0.4. Neighbouring centres are
  // 0.57, 0.47 and 0.40 apart for 4, 5 and 6 gears, just over the disc diameters 0.50, 0.44 and
  // 0.38. Seven gears would be only 0.35 apart and overlap at 0.19.
  const float r = count == 4 ? 0.25f : count == 5 ? 0.22f : 0.19f;
  for (int i = 0; i < count; ++i) {
    // The first gear is at the top and the rest follow counter-clockwise.
    float t = kPi / 2 + i * 2 * kPi / count;
    // Alternate gears are dimmer to tell them apart; with five, the first and last are neighbours
    // and share the bright metal. Each is turned 9 degrees further, a quarter of the 36 degree
    // tooth pitch.
    b.gear(Vec2(std::cos(t), std::sin(t)) * 0.4f + Vec2(0, 0.1f), r, 10, i * 9.0f, i % 2 ? shade(metal, 0.8f) : metal,
           {0.05f, 0.15f, 0.2f, 1});
  }
}

// The rays span 1.3 r to 1.85 r, outside the translucent halo at 1.15 r, so a sun needs nearly
// twice its radius in free space.
void sunburst(BadgeCanvas& b, Vec2 c, float r, Color col, int rays) {
  for (int i = 0; i < rays; ++i) {
    float t = i * 2 * kPi / rays;
    b.line(c + Vec2(std::cos(t), std::sin(t)) * r * 1.3f, c + Vec2(std::cos(t), std::sin(t)) * r * 1.85f, r * 0.22f,
           col);
  }
  b.disc(c, r * 1.15f, {col.r, col.g, col.b, 0.35f});
  b.disc(c, r, col);
}

// The map is built on the first call and shared afterwards. std::less<> allows a lookup by
// string_view without making a std::string. Keys must match the requested names letter for letter,
// so spellings such as "asteriod" are part of the name.
const std::map<std::string, Painter, std::less<>>& painters() {
  static const std::map<std::string, Painter, std::less<>> m{
      {"voidtrek",
       [](BadgeCanvas& b) {
         earthMedal(b, kSilver);
         // The centre lies below the badge; the ocean's top edge is at -1.35 + 0.95 = -0.4, so
         // just a curved horizon shows.
         earthGlobe(b, {0.1f, -1.35f}, 0.95f);
         shuttle(b, {-0.12f, 0.12f}, 0.95f, 8);
         b.polyline({{0.1f, 0.1f}, {0.28f, 0.3f}, {0.42f, 0.36f}}, 0.02f, {1, 1, 1, 0.8f});  // tether
         astronaut(b, {0.52f, 0.38f}, 0.42f, -25);
       }},
      {"orbit",
       [](BadgeCanvas& b) {
         earthMedal(b, kSilver);
         b.ellipse({0, 0}, 0.68f, 0.22f, 20, 0.045f, kGold, 180, 360);  // far side, behind the Earth
         earthGlobe(b, {0, 0}, 0.42f);
         // This half comes after the globe and so passes in front of it, while the globe hides the
         // middle of the other half.
         b.ellipse({0, 0}, 0.68f, 0.22f, 20, 0.045f, kGold, 0, 180);
         // The point 0.35 radians along the untilted ellipse is (0.64, 0.08), and the fixed offset
         // brings it to (0.56, 0.36), just above the tilted orbit. A change to the orbit's 20
         // degree tilt would not carry the shuttle along.
         shuttle(b, Vec2(std::cos(0.35f) * 0.68f, std::sin(0.35f) * 0.22f) * 1.0f + Vec2(-0.08f, 0.28f), 0.32f, 20);
       }},
      {"timeOfDay",
       [](BadgeCanvas& b) {
         earthMedal(b, kSilver);
         b.disc({0, 0}, 0.62f, kWhite);
         b.ring({0, 0}, 0.56f, 0.62f, kDark);
         for (int h = 0; h < 12; ++h) {
           // Sine for x and cosine for y make the angle start at the top and run clockwise: h = 3
           // gives (1, 0), three o'clock.
           float t = h * kPi / 6;
           // Every third mark starts further in and is thicker, to stand out as a quarter.
           float in = h % 3 ? 0.46f : 0.4f;
           b.line(Vec2(std::sin(t), std::cos(t)) * in, Vec2(std::sin(t), std::cos(t)) * 0.52f, h % 3 ? 0.025f : 0.045f,
                  kDark);
         }
         b.line({0, 0}, Vec2(std::sin(kPi / 3), std::cos(kPi / 3)) * 0.28f, 0.06f, kDark);  // hour: 2 o'clock
         // The minute hand stands 27 degrees before the top, about 55 minutes.
         b.line({0, 0}, Vec2(std::sin(-kPi / 6 * 0.9f), std::cos(-kPi / 6 * 0.9f)) * 0.44f, 0.035f, kDark);
         b.disc({0, 0}, 0.05f, {0.85f, 0.2f, 0.15f, 1});
         sunburst(b, {0.52f, 0.5f}, 0.12f, kGold, 8);  // day
         b.disc({-0.52f, 0.5f}, 0.12f, kSilver);       // and night
         // A disc in a night-sky blue covers most of the silver one and leaves a crescent moon.
         b.disc({-0.47f, 0.55f}, 0.11f, {0.05f, 0.08f, 0.22f, 1});
       }},
      {"sunrise",
       [](BadgeCanvas& b) {
         medal(b, kGold, {0.05f, 0.06f, 0.2f, 1}, {0.85f, 0.45f, 0.25f, 1});
         // The sun spans y -0.51 to 0.01 and must precede the Earth, whose air reaches up to -2.35
         // + 2.05 = -0.30 and hides the lower part.
         sunburst(b, {0, -0.25f}, 0.26f, {1.0f, 0.85f, 0.35f, 1}, 12);
         // the Earth's edge across the lower badge, with its thin blue air
         b.disc({0, -2.35f}, 2.05f, {0.45f, 0.75f, 1, 0.9f});
         // The radius is 0.05 less than that of the air disc, which leaves the air as a thin band.
         b.disc({0, -2.35f}, 2.0f, kOcean);
         b.polygon({{-0.6f, -0.38f}, {-0.2f, -0.33f}, {0.0f, -0.45f}, {-0.4f, -0.6f}}, kLand);
       }},
      {"satellite",
       [](BadgeCanvas& b) {
         earthMedal(b, kSilver);
         earthGlobe(b, {-0.35f, -0.95f}, 0.7f);
         satellite(b, {0.05f, 0.2f}, 0.85f, -15);
       }},
      {"asteriod",
       [](BadgeCanvas& b) {
         asteroidMedal(b, kSilver);
         for (int i = 0; i < 4; ++i)  // its fiery path down toward the Earth
           b.line({0.2f + i * 0.07f, 0.55f - i * 0.05f}, {0.65f + i * 0.05f, 0.9f - i * 0.04f}, 0.05f,
                  {1, 0.6f - i * 0.08f, 0.2f, 0.7f});
         // Drawn over the inner ends of the trail, so the streaks seem to come from behind the
         // rock.
         asteroid(b, {0.12f, 0.32f}, 0.3f, 1);
         earthGlobe(b, {-0.35f, -0.45f}, 0.33f);
         // The arc is centred on 55 degrees, close to the 59 degrees at which the asteroid stands
         // as seen from the globe.
         b.ellipse({-0.35f, -0.45f}, 0.48f, 0.48f, 0, 0.05f, {0.5f, 0.9f, 1, 0.9f}, 10, 100);  // the shield
       }},
      {"exitISS",
       [](BadgeCanvas& b) {
         issMedal(b, kSilver);
         b.box({0, 0.28f}, {1.3f, 0.06f}, 0, kSilver);  // truss
         for (float x : {-0.55f, -0.35f, 0.35f, 0.55f}) {
           b.box({x, 0.48f}, {0.14f, 0.34f}, 0, kGold);
           b.box({x, 0.08f}, {0.14f, 0.34f}, 0, kGold);
         }
         b.box({0, 0.22f}, {0.42f, 0.12f}, 0, kWhite);  // modules
         b.box({0, 0.12f}, {0.12f, 0.3f}, 0, kWhite);
         b.box({0.0f, -0.02f}, {0.08f, 0.08f}, 0, kDark);  // open hatch
         b.polyline({{0.0f, -0.04f}, {0.06f, -0.2f}, {0.14f, -0.3f}}, 0.02f, {1, 1, 1, 0.8f});
         astronaut(b, {0.2f, -0.42f}, 0.5f, 15);
       }},
      {"4gears", [](BadgeCanvas& b) { gearsBadge(b, 4, kBronze, shade(kBronze, 1.15f)); }},
      {"5gears", [](BadgeCanvas& b) { gearsBadge(b, 5, kSilver, kSilver); }},
      {"6gears", [](BadgeCanvas& b) { gearsBadge(b, 6, kGold, kGold); }},
      {"besttime",
       [](BadgeCanvas& b) {
         issMedal(b, kGold);
         b.box({-0.08f, 0.6f}, {0.14f, 0.1f}, 0, kSilver);  // crown of the stopwatch
         b.line({-0.08f, 0.52f}, {-0.08f, 0.6f}, 0.05f, kSilver);
         b.line({0.28f, 0.42f}, {0.36f, 0.5f}, 0.06f, kSilver);
         b.disc({-0.08f, 0.0f}, 0.52f, kSilver);
         b.disc({-0.08f, 0.0f}, 0.44f, kWhite);
         for (int i = 0; i < 12; ++i) {
           float t = i * kPi / 6;
           b.line(Vec2(-0.08f, 0) + Vec2(std::sin(t), std::cos(t)) * 0.34f,
                  Vec2(-0.08f, 0) + Vec2(std::sin(t), std::cos(t)) * 0.41f, 0.025f, kDark);
         }
         // 1.1 radians is 63 degrees clockwise from the top, just past the second tick.
         b.line({-0.08f, 0}, Vec2(-0.08f, 0) + Vec2(std::sin(1.1f), std::cos(1.1f)) * 0.36f, 0.04f,
                {0.85f, 0.2f, 0.15f, 1});
         b.disc({-0.08f, 0}, 0.05f, kDark);
         b.star({0.45f, -0.42f}, 0.26f, kGold);
         b.star({0.45f, -0.42f}, 0.12f, shade(kGold, 1.1f));
       }},
      {"3satellites",
       [](BadgeCanvas& b) {
         earthMedal(b, kGold);
         satellite(b, {0, 0.42f}, 0.48f, -10);
         satellite(b, {-0.38f, -0.22f}, 0.48f, 12);
         satellite(b, {0.38f, -0.22f}, 0.48f, -20);
       }},
      {"10voidtreks",
       [](BadgeCanvas& b) {
         earthMedal(b, kGold);
         // a captain's shoulder board: four gold bars under a star
         b.polygon({{-0.32f, -0.62f}, {0.32f, -0.62f}, {0.32f, 0.42f}, {0.0f, 0.66f}, {-0.32f, 0.42f}},
                   {0.06f, 0.08f, 0.2f, 1});
         // The outline repeats the corners of the fill above, so both lists have to change
         // together.
         b.polyline({{-0.32f, -0.62f}, {0.32f, -0.62f}, {0.32f, 0.42f}, {0.0f, 0.66f}, {-0.32f, 0.42f}}, 0.03f, kGold,
                    true);
         // The bars are 0.08 high at a step of 0.15, leaving gaps of 0.07, and end 0.05 short of
         // the board's sides.
         for (int i = 0; i < 4; ++i) b.box({0, -0.5f + i * 0.15f}, {0.54f, 0.08f}, 0, kGold);
         b.star({0, 0.3f}, 0.17f, kGold);
         // At 70 and 110 degrees the two noses point up and lean towards each other.
         shuttle(b, {-0.55f, 0.2f}, 0.32f, 70);
         shuttle(b, {0.55f, 0.2f}, 0.32f, 110);
       }},
      {"5asteriods",
       [](BadgeCanvas& b) {
         asteroidMedal(b, kSilver);
         const Vec2 at[] = {{0, 0.05f}, {-0.45f, 0.35f}, {0.45f, 0.38f}, {-0.38f, -0.42f}, {0.42f, -0.4f}};
         const float r[] = {0.25f, 0.15f, 0.17f, 0.16f, 0.14f};
         // Seeds 2 to 6 give different outlines; the crater layout repeats every four seeds, so
         // the first and last rocks share it.
         for (int i = 0; i < 5; ++i) asteroid(b, at[i], r[i], i + 2);
       }},
      {"asteriodMid",
       [](BadgeCanvas& b) {
         asteroidMedal(b, {0.95f, 0.6f, 0.2f, 1});
         asteroid(b, {0, 0.05f}, 0.5f, 4);
         tunnelMouth(b, {0, 0.02f}, 0.2f);
         b.star({-0.16f, -0.6f}, 0.13f, kGold);
         b.star({0.16f, -0.6f}, 0.13f, kGold);
       }},
      {"asteriodHard",
       [](BadgeCanvas& b) {
         asteroidMedal(b, {0.9f, 0.18f, 0.12f, 1});
         asteroid(b, {0, 0.05f}, 0.5f, 5);
         tunnelMouth(b, {0, 0.02f}, 0.2f);
         // The middle star sits 0.04 lower, so the row follows the curve of the rim.
         for (int i = -1; i <= 1; ++i) b.star({i * 0.27f, -0.6f + (i == 0 ? -0.04f : 0)}, 0.13f, kGold);
       }},
      {"allTunnels",
       [](BadgeCanvas& b) {
         asteroidMedal(b, kGold);
         b.disc({0, 0}, 0.74f, kRock);
         // a labyrinth of rings with gaps, the goal at its heart
         const float radii[] = {0.64f, 0.5f, 0.36f, 0.22f};
         const float gaps[] = {30, 200, 100, 290};
         for (int i = 0; i < 4; ++i) {
           // Each ring leaves a gap of 56 degrees centred on its entry in `gaps`. End angles may
           // pass 360: the second ring runs from 228 to 532.
           b.ellipse({0, 0}, radii[i], radii[i], 0, 0.05f, kRockDark, gaps[i] + 28, gaps[i] + 360 - 28);
           // A wall about 115 degrees on from the gap runs inward by 0.14, the spacing of the
           // rings, and so meets the next one. It misses that ring's gap: the first wall is at 145
           // degrees, the second gap spans 172 to 228. The innermost wall ends at 0.08, beneath
           // the star.
           b.line(Vec2(std::cos(gaps[i] * kPi / 180 + 2.0f), std::sin(gaps[i] * kPi / 180 + 2.0f)) * radii[i],
                  Vec2(std::cos(gaps[i] * kPi / 180 + 2.0f), std::sin(gaps[i] * kPi / 180 + 2.0f)) *
                      (radii[i] - 0.14f),
                  0.05f, kRockDark);
         }
         b.star({0, 0}, 0.14f, kGold);
       }},
      {"blank",
       [](BadgeCanvas& b) {
         medal(b, {0.45f, 0.47f, 0.5f, 1}, {0.16f, 0.17f, 0.19f, 1}, {0.24f, 0.25f, 0.28f, 1});
         // Steps of two give twelve dashes of 15 degrees with equal spaces between them.
         for (int i = 0; i < 24; i += 2)
           b.ellipse({0, 0}, 0.6f, 0.6f, 0, 0.03f, {0.55f, 0.57f, 0.6f, 1}, i * 15.0f, i * 15.0f + 15);
       }},
  };
  return m;
}

}  // namespace

vt::Image drawBadge(std::string_view badge, int size) {
  auto it = painters().find(badge);
  // The fallback is used unchecked below, so the table must keep its "blank" entry.
  if (it == painters().end()) it = painters().find("blank");
  BadgeCanvas canvas(size);
  it->second(canvas);
  canvas.clipToDisc(0.99f);
  // image() returns a reference to the canvas's member, so the move is what avoids copying the
  // pixels; the canvas is not used again.
  return std::move(canvas.image());
}

void registerBadges() {
  // The lookup takes the name as it arrives, so it has to be the bare table key without the
  // folder. Pictures made here have drawBadge's default size.
  vt::ui::Pictures::setPictureMaker(std::string(game::kBadgeFolder), [](const std::string& name) {
    // A badge name nobody drew gets the engine's visible stand-in rather than passing for the blank badge.
    return painters().count(name) ? std::optional<vt::Image>(drawBadge(name)) : std::nullopt;
  });
}

}  // namespace content
