/*
 * Runs a button panel as a state machine held in `controlPanelStatus`: closed, opening, open, then
 * closing or hiding, and closed again. start() must run first: it gathers buttons, pictures,
 * tooltips and rest positions into arrays that share one index. The open, close and hide calls
 * check the status, change it and start a coroutine, which sets the next settled status itself
 * after its last frame. Pointer calls turn an object into its index, swap its picture and may
 * start the tooltip routine, which moves on from `lastToolTipIndex` to `currentToolTipIndex`.
 */
#include "game/ui/genericControlPanelSetup.h"

#include <algorithm>

#include "engine/automation/Json.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Pictures.h"
#include "engine/ui/Text.h"
#include "game/input/uniControllerInput.h"
#include "game/player/playerControl.h"
#include "game/ui/controlPanelLevel.h"
#include "game/ui/uiManager.h"

namespace game {
namespace {

constexpr const char* kOpening = "openingAnimation";
constexpr const char* kClosing = "closingAnimation";
constexpr const char* kToolTip = "toolTipAnimation";
// Frames of each part of the animations: the background grows by 3 % a frame, a button or the close fades by 10 %.
constexpr int kBackgroundStep = 3;
constexpr int kFadeSteps = 10;
constexpr int kToolTipStep = 10;

bool contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

// Replaces the alpha rather than multiplying it, and caps it at 1: the last tooltip step passes
// 1.1 and gets 1.
vt::Color withAlpha(vt::Color c, float a) { return {c.r, c.g, c.b, std::min(a, 1.0f)}; }
const vt::Color kWhite{1, 1, 1, 1};

void setScaleX(vt::Object* o, float x) {
  if (!o) return;
  vt::Vec3 s = o->localScale();
  o->setLocalScale({x, s.y, s.z});
}

vt::ui::Text* textOf(vt::Object* o) { return o ? o->getComponent<vt::ui::Text>() : nullptr; }

void setTextColor(vt::Object* o, vt::Color c) {
  if (vt::ui::Text* t = textOf(o)) t->setColor(c);
}

// A tooltip by name: under the panel's own tree first (hidden ones too), else anywhere in the scene.
vt::Object* findNamed(vt::Object* root, const std::string& name) {
  if (root->name() == name) return root;
  for (vt::Object* c : root->children())
    if (vt::Object* found = findNamed(c, name)) return found;
  return nullptr;
}

}  // namespace

genericControlPanelSetup::genericControlPanelSetup() {
  defineOperation("openControlPanel", &genericControlPanelSetup::openControlPanel);
  defineOperation("closeControlPanel", &genericControlPanelSetup::closeControlPanel);
  defineOperation("hideControlPanel", &genericControlPanelSetup::hideControlPanel);
}

void genericControlPanelSetup::start() {
  vt::Object* services = vt::find("SFX");
  numButtons = 0;
  if (vt::Object* master = panelMaster.get()) {
    for (vt::Object* child : master->children()) {
      if (!contains(child->name(), "btn")) continue;
      // The arrays hold kMaxButtons entries, so a further match must end the loop before it is
      // given an index.
      if (numButtons == kMaxButtons) {
        vt::logf("control panel \"{}\": more than {} buttons; \"{}\" and later ones are left out",
                 object()->name(), kMaxButtons, child->name());
        break;
      }
      // The count goes up before the tooltip is set up below, because setToolTipAlpha ignores an
      // index that is not below `numButtons`.
      const int i = numButtons++;
      const std::string& name = child->name();
      buttons[i] = child;
      buttons_normal[i] = vt::ui::Pictures::get(kButtonFolder, name + "_normal");
      buttons_over[i] = vt::ui::Pictures::get(kButtonFolder, name + "_over");
      buttons_selected[i] = vt::ui::Pictures::get(kButtonFolder, name + "_selected");
      // The opening adds its drift to this stored rest position, not to the current one, so
      // repeated openings do not shift the button.
      buttonPositions[i] = child->localPosition();
      setButtonColor(i, withAlpha(kWhite, 0));
      persitent[i] = false;
      vt::Object* tip = findNamed(object()->root(), name + "_toolTip");
      if (!tip) tip = vt::find(name + "_toolTip");
      toolTips[i] = tip;
      if (tip) {
        toolTipPositions[i] = tip->localPosition();
        // The first button's tooltip lends its colour to all the others: the animations write
        // `toolTipColor` to whichever tooltip they fade.
        if (i == 0)
          if (vt::ui::Text* t = textOf(tip)) toolTipColor = t->color();
        setToolTipAlpha(i, 0);
        tip->setActive(false);
      }
    }
  }
  if (vt::ui::Text* title = textOf(titleTextGO.get())) {
    titleTextColor = title->color();
    title->setAlpha(0);
  }
  if (vt::Object* bar = toolTipBGPanel.get()) bar->setLocalScale({0, 1, 1});
  if (vt::Object* canvas = masterCanvasGO.get()) canvas->setActive(false);
  controlPanelStatus = "closed";
  UCI = services ? services->getComponent<uniControllerInput>() : nullptr;
  controlPanelready = true;
  if (vt::Object* message = changingResolutionsMessageGO.get()) message->setActive(false);
}

void genericControlPanelSetup::update() {
  if (!UCI || !UCI->menuButtonClick() || missionCPOpen || !allowControlPanel) return;
  if (controlPanelStatus == "open") {
    closeControlPanel();
    vt::Log::line("closed from GCP");
  }
  // After a close the status is already "closing", so this call returns at once. It opens only
  // from "closed", and a click in the middle of an animation changes nothing.
  openControlPanel();
}

void genericControlPanelSetup::openControlPanel() {
  if (controlPanelStatus != "closed" || missionCPOpen || !allowControlPanel) return;
  vt::Log::line("opening panel");
  issPanelLevel* iss = issLevel();
  if (iss) iss->clearMissionStartMessage(0);
  if (UCI) UCI->pointerVisible(true);
  if (game::playerControl* body = playerControl.get()) {
    body->killPlayerMotion();
    body->allowMovement = false;
  }
  // A tooltip routine may still be running; it must not write to the bar and texts alongside the
  // opening.
  stopAllRoutines();
  controlPanelStatus = "opening";
  startRoutine(kOpening, openingAnimation());
  if (iss && iss->missionIsRunning()) iss->hideMissionAssets(true);
}

vt::Routine genericControlPanelSetup::openingAnimation() {
  if (asteroidPanelLevel* asteroid = asteroidLevel()) asteroid->openAsteroidControlPanel();
  if (vt::Object* canvas = masterCanvasGO.get()) canvas->setActive(true);
  for (int counter = 0; counter < 100;) {
    // Steps of 3 do not land on 100: the loop takes 34 frames and the last one works with 1.02.
    counter += kBackgroundStep;
    setScaleX(controlPanelBGPanel.get(), vt::math::smoothStep(0, 1, counter / 100.0f));
    co_await vt::nextFrame();
  }
  // The buttons come in one after another, ten frames each, so six buttons make an opening of 34 +
  // 60 = 94 frames.
  for (int i = 0; i < numButtons; ++i) {
    for (int step = 1; step <= kFadeSteps; ++step) {
      const float opacity = step / static_cast<float>(kFadeSteps);
      // The offset shrinks as the opacity grows: with a drift of 50, step 4 gives opacity 0.4 and
      // offset 30, and step 10 puts the button exactly on its rest position.
      const float offset = openIconDriftAmount * (1 - opacity);
      setButtonColor(i, withAlpha(kWhite, opacity));
      if (vt::Object* b = buttons[i].get()) b->setLocalPosition(buttonPositions[i] + vt::Vec3(0, offset, 0));
      setTextColor(titleTextGO.get(), withAlpha(titleTextColor, opacity));
      co_await vt::nextFrame();
    }
  }
  // From here on closeControlPanel and hideControlPanel accept a call; during the opening they
  // return without effect.
  controlPanelStatus = "open";
}

void genericControlPanelSetup::closeControlPanel() {
  if (controlPanelStatus != "open") return;
  controlPanelStatus = "closing";
  if (game::playerControl* body = playerControl.get()) body->allowMovement = true;
  issPanelLevel* iss = issLevel();
  // Without a station level this starts as false, so the pointer goes away unless the asteroid
  // branch below turns it on.
  bool pointer = iss && iss->showsPointerAfterCPClose();
  if (asteroidPanelLevel* asteroid = asteroidLevel()) {
    if (asteroid->isGameRunning()) {
      asteroid->closeAsteroidControlPanel();
    } else {
      // Between games the chooser stays in reach: the player keeps still and keeps the pointer.
      if (game::playerControl* body = playerControl.get()) body->allowMovement = false;
      pointer = true;
    }
  }
  if (UCI) UCI->pointerVisible(pointer);
  stopAllRoutines();
  startRoutine(kClosing, closingAnimation());
  // Counterpart of the hiding in openControlPanel. The mission state is asked again here, so a
  // mission that ended while the panel was open is not shown again.
  if (iss && iss->missionIsRunning()) iss->hideMissionAssets(false);
}

void genericControlPanelSetup::hideControlPanel() {
  if (controlPanelStatus != "open") return;
  // Shares the closing animation and so also ends in "closed". Mission content that
  // openControlPanel hid stays hidden on this path.
  controlPanelStatus = "hiding";
  stopAllRoutines();
  startRoutine(kClosing, closingAnimation());
}

vt::Routine genericControlPanelSetup::closingAnimation() {
  for (int step = 1; step <= kFadeSteps; ++step) {
    // Runs from 0.9 down to 0. All buttons fade together, so closing takes ten frames however many
    // there are.
    const float opacity = 1 - step / static_cast<float>(kFadeSteps);
    for (int i = 0; i < numButtons; ++i) setButtonColor(i, withAlpha(kWhite, opacity));
    // The title keeps its own colour and only fades.
    setTextColor(titleTextGO.get(), withAlpha(titleTextColor, opacity));
    setScaleX(controlPanelBGPanel.get(), vt::math::smoothStep(0, 1, opacity));
    // The range test also rejects `kNoToolTip` (99), which would lie outside the 20-entry array.
    if (lastToolTipIndex >= 0 && lastToolTipIndex < numButtons)
      setTextColor(toolTips[lastToolTipIndex].get(), withAlpha(toolTipColor, opacity));
    setScaleX(toolTipBGPanel.get(), opacity);
    co_await vt::nextFrame();
  }
  // The pictures change back only now that the buttons are fully transparent, so the swap is not
  // seen. A remembered selection survives the closing.
  for (int i = 0; i < numButtons; ++i) showPicture(i, persitent[i] ? buttons_selected[i] : buttons_normal[i]);
  if (vt::Object* canvas = masterCanvasGO.get()) canvas->setActive(false);
  // openControlPanel is refused until this point, so a new opening cannot have its canvas switched
  // off by the end of an old closing.
  controlPanelStatus = "closed";
  hideSettings();
}

void genericControlPanelSetup::overButton(vt::Object* btn) {
  const int i = indexOf(btn);
  if (i < 0 || !clickable(i)) return;
  // Set before the routine starts, because toolTipAnimation reads it to learn which tooltip to
  // show. A disabled button has returned above, leaving the previous tooltip in place.
  currentToolTipIndex = i;
  showPicture(i, buttons_over[i]);
  startRoutine(kToolTip, toolTipAnimation());
}

void genericControlPanelSetup::outButton(vt::Object* btn) {
  const int i = indexOf(btn);
  if (i >= 0) showPicture(i, persitent[i] ? buttons_selected[i] : buttons_normal[i]);
}

void genericControlPanelSetup::selectButton(vt::Object* btn, bool persistentState) {
  const int i = indexOf(btn);
  if (i >= 0) {
    showPicture(i, buttons_selected[i]);
    if (persistentState) persitent[i] = true;
  }
  // The close button need not be one of the collected buttons: with `i` at -1 the panel still
  // closes and only the picture changes are skipped.
  if (btn && btn == closePanelButtonGO.get() && controlPanelStatus == "open") {
    closeControlPanel();
    if (i >= 0) showPicture(i, buttons_normal[i]);
  }
}

void genericControlPanelSetup::resetButtonToNormal(vt::Object* btn) {
  const int i = indexOf(btn);
  if (i < 0) return;
  showPicture(i, buttons_normal[i]);
  persitent[i] = false;
}

vt::Routine genericControlPanelSetup::toolTipAnimation() {
  // The old tooltip must go while `lastToolTipIndex` still names it. Pointing at the same button
  // again blanks its tooltip and grows it in anew.
  fadeOutToolTip(lastToolTipIndex);
  if (settingsPanelOpen) {
    hideSettings();
    if (asteroidPanelLevel* asteroid = asteroidLevel()) asteroid->openAsteroidControlPanel();
  }
  lastToolTipIndex = currentToolTipIndex;
  const int i = lastToolTipIndex;
  if (i < 0 || i >= numButtons) co_return;
  if (vt::Object* tip = toolTips[i].get()) tip->setActive(true);
  // Eleven steps: the last one overshoots to 110 %, so the bar ends a little wider and the text a little low.
  for (int counter = 0; counter <= 100;) {
    counter += kToolTipStep;
    const float f = counter / 100.0f;
    setScaleX(toolTipBGPanel.get(), f);
    setTextColor(toolTips[i].get(), withAlpha(toolTipColor, f));
    // With a drift of 50 the text starts 45 units from its rest position (f = 0.1) and ends at -5
    // (f = 1.1).
    if (vt::Object* tip = toolTips[i].get())
      tip->setLocalPosition(toolTipPositions[i] + vt::Vec3(0, openIconDriftAmount * (1 - f), 0));
    co_await vt::nextFrame();
  }
}

void genericControlPanelSetup::openSettingsPanel(bool state) {
  vt::Object* panel = settingsPanel.get();
  if (!state || (panel && panel->activeSelf())) {
    hideSettings();
    if (asteroidPanelLevel* asteroid = asteroidLevel()) asteroid->openAsteroidControlPanel();
    return;
  }
  if (panel) panel->setActive(true);
  settingsPanelOpen = true;
  if (uiManager* manager = UIManger.get()) manager->openSettingsPanel(true);
  // Only the text's alpha and the bar's width go to 0 here; the tooltip object stays active until
  // toolTipAnimation next runs and switches it off.
  if (lastToolTipIndex != kNoToolTip) {
    setToolTipAlpha(lastToolTipIndex, 0);
    if (vt::Object* bar = toolTipBGPanel.get()) bar->setLocalScale({0, 1, 1});
  }
  if (asteroidPanelLevel* asteroid = asteroidLevel()) asteroid->closeAsteroidControlPanel();
}

void genericControlPanelSetup::enableDisableButton(int buttonID, bool state) {
  // With six buttons the IDs 1 to 5 pass, while 0 and 6 only log the error.
  if (buttonID < 1 || buttonID >= numButtons) {
    vt::Log::line("error: Generic CP. Requested for non existant button to be disabled.");
    return;
  }
  if (vt::Object* b = buttons[buttonID].get())
    if (auto* button = b->getComponent<vt::ui::Button>()) button->setInteractable(state);
}

int genericControlPanelSetup::findButtonImage(const std::string& name) const {
  for (int i = 0; i < numButtons; ++i)
    if (buttons[i] && buttons[i]->name() == name) return i;
  return 0;
}

// The search does not stop at the first match: if "btn_map" is button 2 and "btn_mapLarge" button
// 5, asking for "map" gives 5. The 999 lies outside the arrays, so test for it before indexing.
int genericControlPanelSetup::getButtonIndex(const std::string& name) const {
  int found = 999;
  for (int i = 0; i < numButtons; ++i)
    if (buttons[i] && contains(buttons[i]->name(), name.c_str())) found = i;
  return found;
}

int genericControlPanelSetup::indexOf(const vt::Object* btn) const {
  // An emptied entry in `buttons` also yields null, so without this test a null `btn` could match
  // it.
  if (!btn) return -1;
  for (int i = 0; i < numButtons; ++i)
    if (buttons[i].get() == btn) return i;
  return -1;
}

// An object without a Button component counts as clickable. The index is not checked here, so a -1
// from indexOf must be filtered out first.
bool genericControlPanelSetup::clickable(int index) const {
  vt::Object* b = buttons[index].get();
  auto* button = b ? b->getComponent<vt::ui::Button>() : nullptr;
  return !button || button->interactable();
}

void genericControlPanelSetup::showPicture(int index, const vt::TextureRef& picture) {
  vt::Object* b = buttons[index].get();
  if (auto* image = b ? b->getComponent<vt::ui::Image>() : nullptr) image->setPicture(picture);
}

void genericControlPanelSetup::setButtonColor(int index, vt::Color c) {
  vt::Object* b = buttons[index].get();
  if (auto* image = b ? b->getComponent<vt::ui::Image>() : nullptr) image->setColor(c);
}

void genericControlPanelSetup::setToolTipAlpha(int index, float alpha) {
  if (index < 0 || index >= numButtons) return;
  if (vt::ui::Text* t = textOf(toolTips[index].get())) t->setAlpha(alpha);
}

// Works at once, without frames in between: the text turns transparent and its object is switched
// off.
void genericControlPanelSetup::fadeOutToolTip(int index) {
  if (index == kNoToolTip || index < 0 || index >= numButtons) return;
  setToolTipAlpha(index, 0);
  if (vt::Object* tip = toolTips[index].get()) tip->setActive(false);
}

void genericControlPanelSetup::hideSettings() {
  if (vt::Object* panel = settingsPanel.get()) panel->setActive(false);
  settingsPanelOpen = false;
}

void genericControlPanelSetup::describe(vt::JsonLine& j) const {
  j.add("controlPanelStatus", controlPanelStatus).add("numButtons", numButtons);
  j.add("controlPanelready", controlPanelready).add("settingsPanelOpen", settingsPanelOpen);
  j.add("currentToolTipIndex", currentToolTipIndex).add("lastToolTipIndex", lastToolTipIndex);
  j.add("missionCPOpen", missionCPOpen).add("allowControlPanel", allowControlPanel);
}

}  // namespace game
