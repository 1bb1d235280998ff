#pragma once
// A small control panel the way a level scene lays one out: "controlPanelHandle" with the panel component, its
// canvas with a background, a title, a tooltip bar, `n` buttons under "buttons" (each with a tooltip text and a
// handler that forwards pointer events as the level's button handlers do), and a settings sub-panel; the services
// object with the input component on a scripted headset, and a player body.
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/RigidBody.h"
#include "engine/ui/Builders.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Image.h"
#include "engine/ui/Pictures.h"
#include "engine/ui/PointerEvents.h"
#include "engine/vr/SimulatedVr.h"
#include "engine/vr/VrSystem.h"
#include "game/input/uniControllerInput.h"
#include "game/player/playerControl.h"
#include "game/ui/genericControlPanelSetup.h"
#include "game/ui/uiManager.h"
#include "tests/support/World.h"

namespace game::test {

/// Forwards the pointer to the panel: enter and click only while the button is clickable, exit always.
class forwardToPanel : public vt::Component,
                       public vt::ui::IPointerEnterHandler,
                       public vt::ui::IPointerExitHandler,
                       public vt::ui::IPointerClickHandler {
 public:
  vt::Ref<genericControlPanelSetup> panel;
  bool persistent = false;
  void onPointerEnter(vt::ui::PointerEventData&) override {
    if (clickable()) panel->overButton(object());
  }
  void onPointerExit(vt::ui::PointerEventData&) override { panel->outButton(object()); }
  void onPointerClick(vt::ui::PointerEventData&) override {
    if (clickable()) panel->selectButton(object(), persistent);
  }

 private:
  bool clickable() const {
    auto* b = object()->getComponent<vt::ui::Button>();
    return panel && (!b || b->interactable());
  }
};

class PanelFixture : public vt::test::WorldTest {
 protected:
  PanelFixture() {
    vt::ui::Pictures::clear();
    vr = &vt::SimulatedVr::install(world);
    vr->setController(vt::VrController::RightRemote);
    world.createObject("OVR");
    uci = world.createObject("SFX")->addComponent<uniControllerInput>();
    vt::Object* player = world.createObject("playerHandle");
    body = player->addComponent<vt::RigidBody>();
    control = player->addComponent<playerControl>();
  }
  ~PanelFixture() override { vt::ui::Pictures::clear(); }

  /// Builds the panel with `n` buttons named "btn_test0" ..., runs its first frame.
  void build(int n) {
    using namespace vt::ui;
    world.beginBuild();
    handle = world.createObject("controlPanelHandle");
    panel = handle->addComponent<genericControlPanelSetup>();
    Canvas* canvas = createCanvas(world, "Canvas", {800, 600}, 0.002f, 12, handle);
    vt::Object* root = canvas->object();
    panel->masterCanvasGO = root;
    panel->controlPanelBGPanel = createImage(root, "background", {0, 0}, {800, 600})->object();
    panel->titleTextGO = createText(root, "title", {0, 250}, {600, 60}, "Panel", 40, TextAnchor::MiddleCenter,
                                    vt::Color{0.4f, 0.8f, 1, 1})
                             ->object();
    panel->toolTipBGPanel = createImage(root, "toolTipBar", {0, -250}, {700, 60})->object();
    vt::Object* master = createRectObject(root, "buttons", {0, 0}, {800, 400});
    panel->panelMaster = master;
    createImage(master, "divider", {0, 0}, {10, 400});  // not a button: no "btn" in its name
    for (int i = 0; i < n; ++i) {
      const std::string name = "btn_test" + std::to_string(i);
      Button* b = createButton(master, name, {-300.0f + 200 * i, 0}, {150, 150});
      b->object()->addComponent<forwardToPanel>()->panel = panel;
      buttons.push_back(b->object());
      tips.push_back(createText(root, name + "_toolTip", {0, -250}, {700, 60}, "tip " + std::to_string(i), 30,
                                TextAnchor::MiddleCenter, vt::Color{1, 0.9f, 0.5f, 1}));
    }
    settings = createImage(root, "settingsPanel", {0, 0}, {400, 300})->object();
    manager = settings->addComponent<uiManager>();
    panel->settingsPanel = settings;
    panel->UIManger = manager;
    panel->playerControl = control;
    world.endBuild();
    frames(1);
    uci->Init();
  }

  float alpha(int i) const { return buttons[static_cast<size_t>(i)]->getComponent<vt::ui::Image>()->color().a; }
  const vt::TextureRef& picture(int i) const {
    return buttons[static_cast<size_t>(i)]->getComponent<vt::ui::Image>()->picture();
  }
  float backgroundWidth() const { return panel->controlPanelBGPanel->localScale().x; }
  void send(int i, vt::ui::PointerEvent kind) {
    vt::ui::ExecuteEvents::execute(buttons[static_cast<size_t>(i)], kind, {});
  }
  /// Runs frames until the status leaves `status` (at most `limit`); returns how many ran.
  int framesWhile(const std::string& status, int limit = 600) {
    int n = 0;
    while (panel->controlPanelStatus == status && n < limit) frames(1), ++n;
    return n;
  }
  void openFully() {
    panel->openControlPanel();
    framesWhile("opening");
  }
  void closeFully() {
    panel->closeControlPanel();
    framesWhile("closing");
  }
  /// One press and release of the controller's back button (the hand controller's menu button).
  void menuButton() {
    vr->setButton(vt::VrButton::Back, true);
    frames(1);
    vr->setButton(vt::VrButton::Back, false);
    frames(1);
  }

  vt::SimulatedVr* vr = nullptr;
  uniControllerInput* uci = nullptr;
  vt::RigidBody* body = nullptr;
  playerControl* control = nullptr;
  vt::Object* handle = nullptr;
  genericControlPanelSetup* panel = nullptr;
  vt::Object* settings = nullptr;
  uiManager* manager = nullptr;
  std::vector<vt::Object*> buttons;
  std::vector<vt::ui::Text*> tips;
};

}  // namespace game::test
