/*
 * Builds two world-space canvases in code: a cabinet with one frame per row of the achievement
 * table, and a notification panel. The entry point at the end looks up the rig and the eye anchor
 * by name and hands them to the two builders, which fall back to fixed places when those are
 * absent. Sizes and positions in the cabinet derive from the table length and the frame constants,
 * so a longer table adds rows by itself. The game components are attached last, once the objects
 * they are given exist.
 */
#include "content/achievements/AchievementCorner.h"

#include <string>

#include "content/achievements/CabinetPictures.h"
#include "content/achievements/CabinetStart.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Texture.h"
#include "engine/ui/Builders.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Pictures.h"
#include "engine/ui/Text.h"
#include "game/achievements/ach_laserHandler.h"
#include "game/achievements/achievementTable.h"
#include "game/achievements/notifications.h"

namespace content {
namespace {

using vt::Color;
using vt::Vec2;
using namespace vt::ui;

constexpr int kPointerLayer = 12;
constexpr float kFrame = 110;  // canvas units of one cabinet frame
constexpr float kGap = 14;
constexpr int kColumns = 6;

// Builds one frame; k counts from 1 and ends up in the part names, so frame 3 holds badge3,
// frameLit3, frameDark3 and frameTarget3. The tag is the same on all frames, which lets code find
// them as a group. The badge image gets no picture here.
void buildFrame(vt::Object* cabinet, int k, Vec2 at, const vt::TextureRef& glow, const vt::TextureRef& blank) {
  const std::string n = std::to_string(k);  // parts carry the number too, so scripts can tell them apart
  Image* frame = createImage(cabinet, "achievementFrame-" + n, at, {kFrame, kFrame}, Color{0.1f, 0.11f, 0.16f, 1});
  frame->object()->setTag("achievementFrame");
  vt::Object* holder = createRectObject(frame->object(), "badgeHolder" + n, {0, 0}, {kFrame, kFrame});
  createImage(holder, "badge" + n, {0, 0}, {kFrame - 16, kFrame - 16});
  createImage(frame->object(), "frameLit" + n, {0, 0}, {kFrame, kFrame})->setPicture(glow);
  vt::Object* dark = createRectObject(frame->object(), "frameDark" + n, {0, 0}, {kFrame, kFrame});
  Image* darkLook = createImage(dark, "darkLook" + n, {0, 0}, {kFrame - 30, kFrame - 30}, Color{0.6f, 0.6f, 0.65f, 0.6f});
  darkLook->setPicture(blank);
  // The target is a separate, full-size object without a look of its own; it carries the handler.
  createRectObject(frame->object(), "frameTarget" + n, {0, 0}, {kFrame, kFrame})->addComponent<game::ach_laserHandler>();
}

vt::Object* buildCabinet(vt::Object* parent, vt::Vec3 player) {
  // Division rounding up: 17 entries give (17 + 5) / 6 = 3 rows, 18 still 3, 19 give 4.
  const int rows = (static_cast<int>(game::kAchievementTable.size()) + kColumns - 1) / kColumns;
  // The extra 380 on the right is room for the description panel, the 70 on top for the title.
  // With 3 rows the canvas is 1138 by 456 units, about 2.5 by 1.0 in the world at scale 0.0022.
  const Vec2 size{kColumns * (kFrame + kGap) + kGap + 380, rows * (kFrame + kGap) + kGap + 70};
  Canvas* canvas = createCanvas(parent->world(), "trophyCabinet", size, 0.0022f, kPointerLayer, parent);
  vt::Object* root = canvas->object();
  // Ahead and to the left of where the player floats in, turned toward them, clear of the straight run.
  root->setPosition(player + vt::Vec3(-1.55f, 0.15f, 3.8f));
  root->setEulerAngles({0, -22, 0});
  createImage(root, "cabinetBack", {0, 0}, size, Color{0.04f, 0.05f, 0.08f, 0.92f});
  // Shifted left by half of the 380, so the title is centred over the frames and not over the
  // whole canvas.
  createText(root, "cabinetTitle", {-190, size.y / 2 - 32}, {size.x - 420, 50}, "Trophy cabinet", 34,
             TextAnchor::MiddleCenter, Color{0.95f, 0.82f, 0.4f, 1});

  // Both pictures are fetched once and shared by all frames.
  auto glow = vt::Texture::fromImage(drawFrameGlow(), "achievements/cabinet/frameGlow");
  auto blank = vt::ui::Pictures::get(std::string(game::kBadgeFolder), std::string(game::kBlankBadge));
  // Centre of the first frame, measured from the canvas centre: with 3 rows left = -569 + 14 + 55
  // = -500 and top = 228 - 70 - 55 = 103.
  const float left = -size.x / 2 + kGap + kFrame / 2, top = size.y / 2 - 70 - kFrame / 2;
  for (int k = 1; k <= static_cast<int>(game::kAchievementTable.size()); ++k) {
    // Back to counting from 0 for the grid: k = 8 is column 1, row 1, at x = -376, y = -21.
    int i = k - 1;
    buildFrame(root, k, {left + (i % kColumns) * (kFrame + kGap), top - (i / kColumns) * (kFrame + kGap)}, glow,
               blank);
  }

  // With the width of 1138 the panel spans x = 204 to 554, clear of the last column, which ends at
  // 175.
  Image* panel = createImage(root, "achievementDescription", {size.x / 2 - 190, -10}, {350, size.y - 40},
                             Color{0.08f, 0.12f, 0.2f, 0.95f});
  createText(panel->object(), "descriptionTitle", {0, size.y / 2 - 60}, {330, 40}, "Goal", 28,
             TextAnchor::MiddleCenter, Color{0.6f, 0.85f, 1, 1});
  createImage(panel->object(), "descriptionBadge", {0, 40}, {180, 180});
  createText(panel->object(), "descriptionText", {0, -120}, {330, 130}, "", 30, TextAnchor::UpperCenter,
             Color{0.92f, 0.94f, 0.98f, 1});
  root->addComponent<CabinetStart>()->descriptionPanel = panel->object();
  return root;
}

vt::Object* buildNotificationPanel(vt::Object* parent, vt::Object* eye) {
  // In view wherever the player looks: high in front of the eyes.
  Canvas* canvas = createCanvas(parent->world(), "notificationCanvas", {640, 130}, 0.0011f, 0, eye ? eye : parent);
  vt::Object* root = canvas->object();
  // Under the eye the offset is relative to the head, so the panel follows the gaze; without an
  // eye it hangs at a fixed spot relative to the parent.
  root->setLocalPosition(eye ? vt::Vec3(0, 0.26f, 1.1f) : vt::Vec3(0, 2.45f, -1.6f));
  root->setLocalRotation(vt::math::identity());
  Image* panel = createImage(root, "notificationPanel", {0, 0}, {640, 130}, Color{0.05f, 0.08f, 0.14f, 0.9f});
  Image* icon = createImage(panel->object(), "notificationIcon", {-255, 0}, {110, 110});
  Text* text = createText(panel->object(), "notificationText", {55, 0}, {500, 116}, "", 27, TextAnchor::MiddleLeft,
                          Color{0.95f, 0.96f, 1, 1});
  auto* notes = panel->object()->addComponent<game::notifications>();
  notes->notificationText = text;
  notes->notificationIcon = icon;
  notes->generalNotificationIcon = vt::Texture::fromImage(drawGeneralIcon(), "achievements/notificationGeneral");
  return root;
}

}  // namespace

// The rig's position is read once, so the cabinet stays where the player was at build time. A
// missing eye is passed on as null, which the panel builder handles.
void buildAchievementCorner(vt::Object* parent) {
  vt::Object* rig = parent->world().find("OVRCameraRig");
  buildCabinet(parent, rig ? rig->position() : vt::Vec3(0, 1, -4));
  buildNotificationPanel(parent, parent->world().find("CenterEyeAnchor"));
}

}  // namespace content
