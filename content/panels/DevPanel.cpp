/*
 * Builds a control panel in the world and returns the handle object that carries it. The handle
 * holds the panel setup and the button functions; under it hangs a canvas with a background,
 * title, tool-tip bar, button row and settings sub-panel. The code creates these objects and fills
 * the fields through which the components reach them, but handles no input itself. Every button
 * and switch points to the same DevPanelFunctions, which shares one uiManager with the panel
 * setup. The player is looked up during the build, so it must already exist for the panel to be
 * placed by it.
 */
#include "content/panels/DevPanel.h"

#include <string>

#include "content/panels/DevPanelButton.h"
#include "content/panels/DevPanelFunctions.h"
#include "engine/core/World.h"
#include "engine/ui/Builders.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Pictures.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "game/player/playerControl.h"
#include "game/ui/genericControlPanelSetup.h"
#include "game/ui/uiManager.h"

namespace content {
namespace {

using namespace vt::ui;
using vt::Object;

constexpr int kPointerLayer = 12;
constexpr float kButtonSide = 180;
const vt::Color kTipColor{0.75f, 0.95f, 1, 1};

struct Tip {
  const char* button;
  const char* text;
};
// Listed from left to right. Each name serves as the object's name, the stem of its picture names
// and, with _toolTip added, the name of its tip, so a change here reaches all three.
constexpr Tip kButtons[] = {
    {"btn_autoFly_on", "Flight assist on: your drift is damped and you come to rest."},
    {"btn_autoFly_off", "Flight assist off: nothing slows you down."},
    {"btn_settings", "Settings: music, sound effects and graphics quality."},
    {"btn_close", "Close the panel and fly on."},
};

// A switch of the settings sub-panel: its off, on and pointed-at looks as children 0, 1 and 2.
void addSwitch(Object* parent, const std::string& name, vt::Vec2 at, DevPanelFunctions* functions) {
  const std::string folder = game::genericControlPanelSetup::kButtonFolder;
  // The pictures go by the function alone, so their labels do not read "No Icon".
  const std::string picture = name.substr(0, name.find("_noIcon"));
  // The object keeps its full name, _noIcon included; only the picture lookup uses the shortened
  // one, so sound_music_noIcon shows sound_music_normal and sound_music_selected.
  Object* sw = createRectObject(parent, name, at, {150, 150});
  sw->addComponent<DevPanelButton>()->functions = functions;
  createImage(sw, name + "_state_off", {0, 0}, {150, 150})->setPicture(Pictures::get(folder, picture + "_normal"));
  createImage(sw, name + "_state_on", {0, 0}, {150, 150})->setPicture(Pictures::get(folder, picture + "_selected"));
  // The pointed-at look is a translucent tint without a picture, so the state beneath stays
  // visible. It is created last to remain child 2.
  createImage(sw, name + "_state_over", {0, 0}, {150, 150}, vt::Color{0.6f, 0.95f, 1, 0.22f});
}

Object* buildSettings(Object* canvas, DevPanelFunctions* functions) {
  // Measured down from its top edge at -80, the panel reaches -300, over the tool-tip bar but
  // still inside the canvas, whose lower edge is at -310.
  Image* bg = createImage(canvas, "settingsPanel", {0, -80}, {900, 220}, vt::Color{0.04f, 0.09f, 0.16f, 0.92f});
  bg->rect().setPivot({0.5f, 1});  // unfolds downwards from its top edge
  Object* panel = bg->object();
  createText(panel, "settingsTitle", {0, -22}, {860, 30}, "Settings", 24, TextAnchor::MiddleCenter,
             vt::Color{0.6f, 0.85f, 1, 1});
  addSwitch(panel, "sound_music_noIcon", {-350, -125}, functions);
  addSwitch(panel, "sound_effects_noIcon", {-190, -125}, functions);
  // Switch positions in the group count from its centre, so the three land at x 30, 190 and 350 of
  // the panel and move together with the group.
  Object* group = createRectObject(panel, "graphics_quality_group", {190, -125}, {480, 150});
  addSwitch(group, "graphics_quality_low_noIcon", {-160, 0}, functions);
  addSwitch(group, "graphics_quality_med_noIcon", {0, 0}, functions);
  addSwitch(group, "graphics_quality_high_noIcon", {160, 0}, functions);
  return panel;
}

}  // namespace

vt::Object* buildDevPanel(vt::World& w) {
  // All objects and the references between them are set up before endBuild closes the build.
  w.beginBuild();
  Object* handle = w.createObject("controlPanelHandle");
  auto* cp = handle->addComponent<game::genericControlPanelSetup>();
  auto* functions = handle->addComponent<DevPanelFunctions>();
  functions->cpSetup = cp;
  functions->head = w.find("CenterEyeAnchor");
  // Without a player the panel is still built, but playerControl is not set here and the handle
  // keeps its initial place. With one, the handle is placed once, at an offset in the player's own
  // axes, and is not made its child.
  if (Object* player = w.find("playerHandle")) {
    cp->playerControl = player->getComponent<game::playerControl>();
    handle->setPositionAndRotation(player->transformPoint({0, 0.55f, 1.1f}), player->rotation());
  }

  Canvas* canvas = createCanvas(w, "devPanelCanvas", {1000, 620}, 0.001f, kPointerLayer, handle);
  canvas->sortingOrder = 10;  // over the scene's other panels: it is the one the player called up
  Object* root = canvas->object();
  cp->masterCanvasGO = root;
  cp->controlPanelBGPanel =
      createImage(root, "devPanelBackground", {0, 40}, {960, 420}, vt::Color{0.02f, 0.05f, 0.1f, 0.96f})->object();
  cp->titleTextGO = createText(root, "devPanelTitle", {0, 205}, {900, 56}, "Development panel", 40,
                               TextAnchor::MiddleCenter, vt::Color{0.55f, 0.85f, 1, 1})
                        ->object();
  Image* bar = createImage(root, "devPanelToolTipBar", {0, -110}, {900, 56}, vt::Color{0.1f, 0.3f, 0.45f, 0.9f});
  cp->toolTipBGPanel = bar->object();

  Object* master = createRectObject(root, "devPanelButtons", {0, 40}, {960, 220});
  cp->panelMaster = master;
  for (int i = 0; i < 4; ++i) {
    const std::string name = kButtons[i].button;
    // Centres fall at -330, -110, 110 and 330, leaving 40 between buttons 180 wide.
    Button* b = createButton(master, name, {-330.0f + 220 * i, 0}, {kButtonSide, kButtonSide});
    b->disabledPicture = Pictures::get(game::genericControlPanelSetup::kButtonFolder, name + "_disabled");
    b->object()->getComponent<Image>()->setPicture(
        Pictures::get(game::genericControlPanelSetup::kButtonFolder, name + "_normal"));
    b->object()->addComponent<DevPanelButton>()->functions = functions;
    // All tips lie on the same spot over the bar, so they are legible only when shown one at a
    // time. They hang from the root, not from the button row, and so do not belong to panelMaster.
    createText(root, name + "_toolTip", {0, -110}, {880, 56}, kButtons[i].text, 26, TextAnchor::MiddleCenter,
               kTipColor);
  }
  // Found by its name from kButtons, so renaming that entry means changing this lookup too.
  cp->closePanelButtonGO = master->find("btn_close");

  Object* settings = buildSettings(root, functions);
  cp->settingsPanel = settings;
  // The manager sits on the settings panel, and both the panel setup and the button functions get
  // this same instance.
  auto* manager = settings->addComponent<game::uiManager>();
  cp->UIManger = manager;
  functions->switches = manager;
  w.endBuild();
  return handle;
}

}  // namespace content
