// The generic control panel: its frame-counted opening and closing, button looks and remembered selections,
// tooltips, the settings sub-panel, the menu button, and what it asks of the level it sits in.
#include <gtest/gtest.h>

#include "engine/core/Math.h"
#include "game/ui/controlPanelLevel.h"
#include "tests/game/ui/PanelFixture.h"

namespace game::test {
namespace {

using vt::ui::PointerEvent;

TEST_F(PanelFixture, StartsClosedWithEveryButtonInvisibleAndTheCanvasHidden) {
  build(4);
  EXPECT_EQ(panel->numButtons, 4) << "the divider has no \"btn\" in its name";
  EXPECT_EQ(panel->controlPanelStatus, "closed");
  EXPECT_TRUE(panel->controlPanelready);
  EXPECT_FALSE(panel->masterCanvasGO->activeSelf());
  EXPECT_EQ(panel->UCI.get(), uci);
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(alpha(i), 0);
    EXPECT_FALSE(tips[i]->object()->activeSelf());
    EXPECT_FLOAT_EQ(tips[i]->color().a, 0);
  }
  EXPECT_EQ(panel->toolTipColor, (vt::Color{1, 0.9f, 0.5f, 1}));
  EXPECT_EQ(panel->titleTextColor, (vt::Color{0.4f, 0.8f, 1, 1}));
  // Only the x scale is folded away. Height and depth stay at 1, so the bar behind a tooltip grows
  // sideways.
  EXPECT_EQ(panel->toolTipBGPanel->localScale(), vt::Vec3(0, 1, 1));
  // All four button names contain this text, and the answer is the last match, not the first.
  EXPECT_EQ(panel->getButtonIndex("btn_test"), 3);
}

TEST_F(PanelFixture, WithoutButtonsTheBackgroundOpensAndThePanelIsOpenRightAfter) {
  build(0);
  EXPECT_EQ(panel->numButtons, 0);
  panel->openControlPanel();
  EXPECT_TRUE(logged("opening panel"));
  EXPECT_TRUE(panel->masterCanvasGO->activeSelf());
  // The opening call takes the first step itself, so the width has moved before a frame has run.
  // After n more frames the progress is 0.03 * (n + 1): 0.03 here and 0.03 * 34 = 1.02 at frame
  // 33. The status follows one frame later.
  EXPECT_FLOAT_EQ(backgroundWidth(), vt::math::smoothStep(0, 1, 0.03f));
  frames(33);
  EXPECT_EQ(panel->controlPanelStatus, "opening");
  EXPECT_FLOAT_EQ(backgroundWidth(), 1) << "the last step, 1.02, is clamped";
  frames(1);
  EXPECT_EQ(panel->controlPanelStatus, "open");
}

// Frames are counted from the opening call. Frames 0 to 33 belong to the background, 34 to 43 to
// the first button, 44 to 53 to the second, and so on up to 73. The status turns on the frame
// after the last step, 34 + 4 * 10 = 74.
TEST_F(PanelFixture, FourButtonsOpenIn34Plus4x10FramesDriftingInOneByOne) {
  build(4);
  const vt::Vec3 rest = buttons[0]->localPosition();
  panel->openControlPanel();  // frame 0 of the opening
  frames(16);
  EXPECT_FLOAT_EQ(backgroundWidth(), vt::math::smoothStep(0, 1, 0.51f));
  frames(17);  // frame 33: the background's last step
  EXPECT_FLOAT_EQ(alpha(0), 0);
  frames(1);  // frame 34: the first button's first step
  EXPECT_NEAR(alpha(0), 0.1f, 1e-6f);
  // A button's step is a tenth of its way. The height fits 50 * (1 - progress) above the rest
  // place, which gives 50 * 0.9 = 45 after the first step and 0 after the tenth.
  EXPECT_NEAR(buttons[0]->localPosition().y, rest.y + 45, 1e-4f);
  // The title fades in together with the first button, not with the background.
  EXPECT_NEAR(panel->titleTextGO->getComponent<vt::ui::Text>()->color().a, 0.1f, 1e-6f);
  frames(9);  // frame 43: the first is in place
  EXPECT_FLOAT_EQ(alpha(0), 1);
  EXPECT_EQ(buttons[0]->localPosition(), rest);
  // Buttons do not overlap: the second is still invisible on the frame that puts the first in
  // place.
  EXPECT_FLOAT_EQ(alpha(1), 0);
  frames(30);  // frame 73: the last button's last step
  EXPECT_EQ(panel->controlPanelStatus, "opening");
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(alpha(i), 1) << i;
  frames(1);  // frame 74
  EXPECT_EQ(panel->controlPanelStatus, "open");
  EXPECT_EQ(panel->titleTextGO->getComponent<vt::ui::Text>()->color(), panel->titleTextColor);
}

TEST_F(PanelFixture, ClosingTakesTenFramesAndTheFinishingFrame) {
  build(4);
  openFully();
  panel->closeControlPanel();  // step 1 of 10
  EXPECT_EQ(panel->controlPanelStatus, "closing");
  EXPECT_NEAR(alpha(2), 0.9f, 1e-6f);
  // Alpha falls in a straight line while the width passes the same progress, 0.9, through
  // smoothStep, so the two differ between the ends.
  EXPECT_NEAR(backgroundWidth(), vt::math::smoothStep(0, 1, 0.9f), 1e-6f);
  frames(9);  // step 10: everything at 0
  EXPECT_EQ(panel->controlPanelStatus, "closing");
  EXPECT_NEAR(alpha(2), 0, 1e-6f);
  EXPECT_TRUE(panel->masterCanvasGO->activeSelf());
  // Reaching zero and being closed are two separate frames. The canvas stays active through step
  // 10 and is switched off only together with the status.
  frames(1);  // the finishing step
  EXPECT_EQ(panel->controlPanelStatus, "closed");
  EXPECT_FALSE(panel->masterCanvasGO->activeSelf());
  EXPECT_FALSE(settings->activeSelf());
  EXPECT_FALSE(panel->settingsPanelOpen);
}

TEST_F(PanelFixture, OpenAndCloseActOnlyFromTheirStates) {
  build(2);
  panel->closeControlPanel();
  EXPECT_EQ(panel->controlPanelStatus, "closed");
  panel->openControlPanel();
  frames(5);
  panel->openControlPanel();
  panel->closeControlPanel();
  panel->hideControlPanel();
  EXPECT_EQ(panel->controlPanelStatus, "opening");
  // Two buttons need 34 + 2 * 10 = 54 frames and 5 have run, so 49 are left. Had the second open
  // call restarted the opening, the count would be back at 54.
  EXPECT_EQ(framesWhile("opening"), 34 + 20 - 5);
  panel->missionCPOpen = true;
  panel->hideControlPanel();  // hiding is not the menu's business: it works under the mission panel too
  EXPECT_EQ(panel->controlPanelStatus, "hiding");
  // Hiding lasts as long as closing does: ten frames after the call that starts it.
  EXPECT_EQ(framesWhile("hiding"), 10);
  EXPECT_EQ(panel->controlPanelStatus, "closed");
  panel->openControlPanel();
  EXPECT_EQ(panel->controlPanelStatus, "closed") << "the mission panel has the panel's place";
  // The two locks are tried one at a time, so the refusal below can only come from
  // allowControlPanel.
  panel->missionCPOpen = false;
  panel->allowControlPanel = false;
  panel->openControlPanel();
  EXPECT_EQ(panel->controlPanelStatus, "closed");
}

TEST_F(PanelFixture, OpeningStopsThePlayerAndClosingGivesMovementBack) {
  build(1);
  control->allowMovement = true;
  body->setVelocity({0, 0, 2});
  panel->openControlPanel();
  EXPECT_FALSE(control->allowMovement);
  EXPECT_EQ(body->velocity(), vt::Vec3(0));
  framesWhile("opening");
  panel->closeControlPanel();
  // No frame has run since the close call, so movement comes back when closing starts and not when
  // the panel has gone.
  EXPECT_TRUE(control->allowMovement);
  control->allowMovement = false;
  framesWhile("closing");
  openFully();
  panel->hideControlPanel();
  EXPECT_FALSE(control->allowMovement) << "hiding leaves movement alone";
}

TEST_F(PanelFixture, MenuButtonOpensAndClosesUnlessTheMissionPanelOrALockHoldsIt) {
  build(2);
  menuButton();
  EXPECT_EQ(panel->controlPanelStatus, "opening");
  framesWhile("opening");
  // The same press that opened the panel now runs a close followed by an open. The open is
  // harmless because it acts only on a closed panel, and the status is already closing.
  menuButton();
  EXPECT_TRUE(logged("closed from GCP"));
  EXPECT_EQ(panel->controlPanelStatus, "closing") << "the open call after the close does nothing";
  framesWhile("closing");
  panel->missionCPOpen = true;
  menuButton();
  EXPECT_EQ(panel->controlPanelStatus, "closed");
  panel->missionCPOpen = false;
  panel->allowControlPanel = false;
  menuButton();
  EXPECT_EQ(panel->controlPanelStatus, "closed");
}

TEST_F(PanelFixture, PersistentSelectionSurvivesPointerExitAndACloseAndReopen) {
  build(3);
  openFully();
  const auto& looks = panel->buttons_selected;
  send(1, PointerEvent::Enter);
  EXPECT_EQ(picture(1), panel->buttons_over[1]);
  // The second argument decides whether the selected look outlives the pointer. Button 1 is
  // selected with true and button 2 with false, and after both exits only button 1 still shows its
  // selected picture.
  panel->selectButton(buttons[1], true);
  send(2, PointerEvent::Enter);
  panel->selectButton(buttons[2], false);
  send(1, PointerEvent::Exit);
  send(2, PointerEvent::Exit);
  EXPECT_EQ(picture(1), looks[1]);
  EXPECT_EQ(picture(2), panel->buttons_normal[2]);
  closeFully();
  openFully();
  EXPECT_EQ(picture(1), looks[1]);
  EXPECT_EQ(picture(2), panel->buttons_normal[2]);
  panel->resetButtonToNormal(buttons[1]);
  EXPECT_EQ(picture(1), panel->buttons_normal[1]);
  // The normal look straight after the reset does not show that the memory is gone too, so the
  // panel is closed once more and the picture compared again.
  closeFully();
  EXPECT_EQ(picture(1), panel->buttons_normal[1]) << "the reset forgot the selection";
}

TEST_F(PanelFixture, ButtonPicturesComeFromTheButtonFolderByName) {
  build(2);
  // A picture is found by folder, object name and look suffix, so renaming a button object also
  // changes which pictures it asks for.
  EXPECT_EQ(panel->buttons_over[1]->name(), "drawn:ISS_level/controlPanelButtons/btn_test1_over");
  EXPECT_EQ(panel->buttons_selected[0]->name(), "drawn:ISS_level/controlPanelButtons/btn_test0_selected");
}

TEST_F(PanelFixture, HoveringAButtonThatIsNotClickableChangesNothing) {
  build(3);
  openFully();
  // Button 0 leaves a finished tooltip behind, which gives the refused hover something to disturb:
  // its text, both tooltip indices and the bar width must all stay as they are.
  send(0, PointerEvent::Enter);
  frames(11);
  panel->enableDisableButton(2, false);
  const vt::TextureRef before = picture(2);
  const float bar = panel->toolTipBGPanel->localScale().x;
  panel->overButton(buttons[2]);  // even called straight, past the handler's own check
  frames(11);
  EXPECT_EQ(picture(2), before);
  EXPECT_FALSE(tips[2]->object()->activeSelf());
  EXPECT_TRUE(tips[0]->object()->activeSelf());
  EXPECT_EQ(panel->lastToolTipIndex, 0);
  EXPECT_EQ(panel->currentToolTipIndex, 0);
  EXPECT_FLOAT_EQ(panel->toolTipBGPanel->localScale().x, bar);
  // Enabling the button again and getting the hover look shows that the refusal came from its
  // clickable state alone.
  panel->enableDisableButton(2, true);
  send(2, PointerEvent::Enter);
  EXPECT_EQ(picture(2), panel->buttons_over[2]);
}

// With three buttons the accepted ids are 1 and 2. Button 0 exists but is refused with the same
// error as an id out of range, and it stays clickable.
TEST_F(PanelFixture, OnlyButtonsOneToLastButOneCanBeDisabled) {
  build(3);
  struct Case {
    int id;
    bool accepted;
  } cases[] = {{-1, false}, {0, false}, {1, true}, {2, true}, {3, false}, {99, false}};
  for (const Case& c : cases) {
    // The log is emptied for each case because the error from a refused id, such as 0, would
    // otherwise still be found when the accepted id 1 is checked.
    vt::Log::clear();
    panel->enableDisableButton(c.id, false);
    EXPECT_EQ(logged("error: Generic CP. Requested for non existant button to be disabled."), !c.accepted) << c.id;
    if (c.accepted) {
      EXPECT_FALSE(buttons[c.id]->getComponent<vt::ui::Button>()->interactable()) << c.id;
    }
  }
  EXPECT_TRUE(buttons[0]->getComponent<vt::ui::Button>()->interactable());
}

TEST_F(PanelFixture, TooltipGrowsInOverElevenFramesAndReplacesTheLastOne) {
  build(2);
  openFully();
  send(0, PointerEvent::Enter);
  // The rest place comes from the panel's stored positions, since the tooltip has already been
  // moved off it by the first step, which the hover takes at once.
  const vt::Vec3 rest = panel->toolTipPositions[0];
  EXPECT_TRUE(tips[0]->object()->activeSelf());
  EXPECT_NEAR(panel->toolTipBGPanel->localScale().x, 0.1f, 1e-6f);
  EXPECT_NEAR(tips[0]->color().a, 0.1f, 1e-6f);
  EXPECT_NEAR(tips[0]->object()->localPosition().y, rest.y + 45, 1e-4f);
  frames(10);  // the eleventh step overshoots to 110 %
  EXPECT_NEAR(panel->toolTipBGPanel->localScale().x, 1.1f, 1e-6f);
  // Only the alpha is clamped. Bar and position use the raw progress of 1.1, so the bar ends a
  // tenth too wide and the text at 50 * (1 - 1.1) = -5, below its rest place.
  EXPECT_FLOAT_EQ(tips[0]->color().a, 1);
  EXPECT_NEAR(tips[0]->object()->localPosition().y, rest.y - 5, 1e-4f);
  frames(5);
  EXPECT_NEAR(panel->toolTipBGPanel->localScale().x, 1.1f, 1e-6f) << "it ran on past eleven steps";
  send(0, PointerEvent::Exit);
  send(1, PointerEvent::Enter);
  EXPECT_FALSE(tips[0]->object()->activeSelf());
  EXPECT_FLOAT_EQ(tips[0]->color().a, 0);
  EXPECT_TRUE(tips[1]->object()->activeSelf());
  EXPECT_EQ(panel->lastToolTipIndex, 1);
  // Closing fades the last tooltip with the panel.
  frames(11);
  panel->closeControlPanel();
  // Closing sets the bar from its own progress instead of shrinking the width it finds: it goes
  // from 1.1 straight to 0.9, not to 1.1 * 0.9 = 0.99.
  EXPECT_NEAR(tips[1]->color().a, 0.9f, 1e-6f);
  EXPECT_NEAR(panel->toolTipBGPanel->localScale().x, 0.9f, 1e-6f);
}

TEST_F(PanelFixture, SettingsSubPanelUnfoldsAndGivesWayToATooltip) {
  build(2);
  openFully();
  EXPECT_FALSE(settings->activeSelf());
  send(0, PointerEvent::Enter);
  frames(11);
  panel->openSettingsPanel(true);
  EXPECT_TRUE(settings->activeSelf());
  EXPECT_TRUE(panel->settingsPanelOpen);
  EXPECT_EQ(manager->panelStatus, "opening");
  // The sub-panel and a tooltip exclude each other in both directions. Opening the settings blanks
  // the tooltip text and folds its bar, and a later hover closes the settings.
  EXPECT_FLOAT_EQ(tips[0]->color().a, 0);
  EXPECT_EQ(panel->toolTipBGPanel->localScale(), vt::Vec3(0, 1, 1));
  // The unfold needs eleven frames after the call, so twelve leave one to spare.
  frames(12);
  EXPECT_EQ(manager->panelStatus, "open");
  // On the panel, true works as a toggle. The manager's own openSettingsPanel behaves differently:
  // a second true leaves it open.
  panel->openSettingsPanel(true);  // a second press closes it again
  EXPECT_FALSE(settings->activeSelf());
  EXPECT_FALSE(panel->settingsPanelOpen);
  panel->openSettingsPanel(true);
  send(1, PointerEvent::Enter);
  EXPECT_FALSE(settings->activeSelf()) << "a tooltip takes the sub-panel's place";
  EXPECT_FALSE(panel->settingsPanelOpen);
  panel->openSettingsPanel(true);
  closeFully();
  EXPECT_FALSE(settings->activeSelf());
  EXPECT_FALSE(panel->settingsPanelOpen);
}

TEST_F(PanelFixture, ClickingTheCloseButtonClosesAnOpenPanel) {
  build(3);
  panel->closePanelButtonGO = buttons[2];
  panel->openControlPanel();
  // The panel is still opening, so this click must be dropped and not kept for later; it takes a
  // second click to close.
  send(2, PointerEvent::Click);
  EXPECT_EQ(panel->controlPanelStatus, "opening") << "only an open panel closes";
  framesWhile("opening");
  send(2, PointerEvent::Click);
  EXPECT_EQ(panel->controlPanelStatus, "closing");
  EXPECT_EQ(picture(2), panel->buttons_normal[2]);
}

// The exact lookup gives 0 for an unknown name, which is also the index of the first button, so 0
// alone does not prove a match. The part lookup gives 999 instead, and among several matches the
// last wins: "autoFly" fits 1 and 2 and yields 2.
TEST_F(PanelFixture, ButtonLookupsByExactAndPartName) {
  build(4);
  buttons[1]->setName("btn_ISS_autoFly_on");
  buttons[2]->setName("btn_ISS_autoFly_off");
  struct Case {
    const char* name;
    int exact, part;
  } cases[] = {{"btn_ISS_autoFly_on", 1, 1}, {"autoFly", 0, 2}, {"btn_test3", 3, 3}, {"missing", 0, 999},
               {"btn_test0", 0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(panel->findButtonImage(c.name), c.exact) << c.name;
    EXPECT_EQ(panel->getButtonIndex(c.name), c.part) << c.name;
  }
}

// Stand-ins for the two level controllers, recording what the panel asks of them.
class stationLevel : public vt::Component, public issPanelLevel {
 public:
  bool pointerAfterClose = false;
  bool mission = false;
  std::vector<std::string> calls;
  // The cast drops the fraction, so a delay of 0.5 would be recorded as "clear 0" as well.
  void clearMissionStartMessage(float delay) override { calls.push_back("clear " + std::to_string(int(delay))); }
  bool showsPointerAfterCPClose() const override { return pointerAfterClose; }
  bool missionIsRunning() const override { return mission; }
  void hideMissionAssets(bool state) override { calls.push_back(state ? "hide" : "show"); }
};
class rockLevel : public vt::Component, public asteroidPanelLevel {
 public:
  bool running = false;
  std::vector<std::string> calls;
  void openAsteroidControlPanel() override { calls.push_back("open"); }
  void closeAsteroidControlPanel() override { calls.push_back("close"); }
  bool isGameRunning() const override { return running; }
};

TEST_F(PanelFixture, StationLevelClearsItsMessageAndHidesMissionContentWhileOpen) {
  build(1);
  // The level joins the world after the panel has been built, so the panel has to find it later,
  // when it opens or closes.
  auto* level = world.createObject("controller")->addComponent<stationLevel>();
  openFully();
  panel->closeControlPanel();
  framesWhile("closing");
  EXPECT_EQ(level->calls, (std::vector<std::string>{"clear 0"}));
  // Both outcomes count as no pointer shown: none was ever created, or it exists but is inactive.
  EXPECT_FALSE(uci->controllerPointer && uci->controllerPointer->activeSelf());
  level->calls.clear();
  level->mission = true;
  level->pointerAfterClose = true;
  openFully();
  closeFully();
  // The whole list is compared, so the order matters too: the message is cleared first, then the
  // mission content is hidden, and it is shown again last.
  EXPECT_EQ(level->calls, (std::vector<std::string>{"clear 0", "hide", "show"}));
}

TEST_F(PanelFixture, AsteroidLevelBetweenGamesKeepsThePlayerStillAfterClosing) {
  build(1);
  auto* level = world.createObject("controller")->addComponent<rockLevel>();
  openFully();
  EXPECT_EQ(level->calls, (std::vector<std::string>{"open"}));
  closeFully();
  // With no game running, closing neither gives movement back nor reports to the level, so the
  // list still holds just the "open".
  EXPECT_FALSE(control->allowMovement);
  EXPECT_EQ(level->calls.size(), 1u);
  level->running = true;
  openFully();
  closeFully();
  EXPECT_TRUE(control->allowMovement);
  // The list was not emptied in between: the first "open" is from the round without a game, the
  // other two entries from the round with one.
  EXPECT_EQ(level->calls, (std::vector<std::string>{"open", "open", "close"}));
}

TEST_F(PanelFixture, AnyOtherLevelIsAskedNothing) {
  build(1);
  // The controller object exists but its component implements neither level interface. Both
  // lookups must then give null, and opening and closing must still run to the end.
  world.createObject("controller")->addComponent<vt::ui::Image>();
  EXPECT_EQ(issLevel(), nullptr);
  EXPECT_EQ(asteroidLevel(), nullptr);
  openFully();
  closeFully();
  EXPECT_EQ(panel->controlPanelStatus, "closed");
}

}  // namespace
}  // namespace game::test
