// The switch panel: looks at creation, plain switches, radio groups, hover looks and the 1/6 s fold.
#include "game/ui/uiManager.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "tests/support/World.h"

namespace game {
namespace {

// The looks are told apart by child index alone: 0 is off, 1 is on and 2 is hover. The creation
// order in addSwitch and the helpers on() and off() must therefore change together.
class UiManagerTest : public vt::test::WorldTest {
 protected:
  /// A switch: off, on and hover looks as its first three children.
  vt::Object* addSwitch(vt::Object* parent, const std::string& name) {
    vt::Object* s = world.createObject(name, parent);
    world.createObject(name + "_state_off", s);
    world.createObject(name + "_state_on", s);
    world.createObject(name + "_state_over", s);
    return s;
  }
  void build() {
    world.beginBuild();
    panel = world.createObject("settingsPanel");
    // A height other than 1 lets the tests tell the panel's own remembered height from a plain
    // full scale.
    panel->setLocalScale({1, 0.8f, 1});
    music = addSwitch(panel, "sound_music_noIcon");
    group = world.createObject("graphics_quality_group", panel);
    for (const char* q : {"low", "med", "high"}) addSwitch(group, std::string("graphics_quality_") + q + "_noIcon");
    manager = panel->addComponent<uiManager>();
    world.endBuild();
  }
  static bool on(vt::Object* s) { return s->child(1)->activeSelf(); }
  static bool off(vt::Object* s) { return s->child(0)->activeSelf(); }

  vt::Object* panel = nullptr;
  vt::Object* music = nullptr;
  vt::Object* group = nullptr;
  uiManager* manager = nullptr;
};

TEST_F(UiManagerTest, CreatedFoldedAndHiddenShowingOnlyTheOffLooks) {
  build();
  // The list covers the whole tree: the panel, the music switch with its three looks, the group,
  // and three members of four objects each, 18 in all.
  EXPECT_EQ(manager->tr.size(), 1 + 4 + 1 + 3 * 4u);
  EXPECT_EQ(manager->panelStatus, "closed");
  EXPECT_FLOAT_EQ(manager->panelYSize, 0.8f);
  EXPECT_FLOAT_EQ(panel->localScale().y, 0);
  EXPECT_FALSE(panel->activeSelf());
  for (vt::Object* s : {music, group->child(0), group->child(2)}) {
    EXPECT_TRUE(off(s)) << s->name();
    EXPECT_FALSE(on(s)) << s->name();
    EXPECT_FALSE(s->child(2)->activeSelf()) << s->name();
  }
}

// The returned value is the new state, true for on. An unknown name also gives false, so false
// does not tell a switch turned off from one that was not found.
TEST_F(UiManagerTest, PlainSwitchFlipsBothLooks) {
  build();
  EXPECT_TRUE(manager->toggle("sound_music_noIcon"));
  EXPECT_TRUE(logged("toggled sound_music_noIcon"));
  EXPECT_TRUE(on(music));
  EXPECT_FALSE(off(music));
  EXPECT_FALSE(manager->toggle("sound_music_noIcon"));
  EXPECT_FALSE(on(music));
  EXPECT_TRUE(off(music));
  EXPECT_FALSE(manager->toggle("no_such_switch"));
}

TEST_F(UiManagerTest, RadioGroupToggleTurnsExactlyThatMemberOnWhateverTheStatesWere) {
  build();
  // A muddle: low shows both looks, high shows neither.
  group->child(0)->child(1)->setActive(true);
  group->child(2)->child(0)->setActive(false);
  for (int pick = 0; pick < 3; ++pick) {
    // The second toggle is what sets a group member apart from a plain switch: it stays on where a
    // plain one would flip back.
    for (int twice = 0; twice < 2; ++twice) {
      EXPECT_TRUE(manager->toggle(group->child(pick)->name())) << "toggling again keeps it on";
      for (int m = 0; m < 3; ++m) {
        EXPECT_EQ(on(group->child(m)), m == pick) << pick << " " << m;
        EXPECT_EQ(off(group->child(m)), m != pick) << pick << " " << m;
      }
    }
  }
  EXPECT_FALSE(on(music)) << "switches outside the group keep their state";
}

TEST_F(UiManagerTest, HoverLookFollowsThePointer) {
  build();
  manager->toggleOver("sound_music_noIcon", true);
  EXPECT_TRUE(music->child(2)->activeSelf());
  // The hover look is independent of the state, so pointing at a switch does not turn it on.
  EXPECT_FALSE(on(music));
  manager->toggleOver("sound_music_noIcon", false);
  EXPECT_FALSE(music->child(2)->activeSelf());
}

TEST_F(UiManagerTest, UnfoldsAndFoldsInASixthOfASecond) {
  build();
  manager->openSettingsPanel(true);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(manager->panelStatus, "opening");
  float last = 0;
  int n = 0;
  // The limit of 60 frames ends the loop if the status never changes, so the test fails instead of
  // hanging.
  for (; manager->panelStatus == "opening" && n < 60; ++n) {
    frames(1);
    EXPECT_GE(panel->localScale().y, last);
    last = panel->localScale().y;
  }
  EXPECT_NEAR(n, 11, 1) << "1/6 s at 60 frames a second";
  EXPECT_EQ(manager->panelStatus, "open");
  EXPECT_FLOAT_EQ(panel->localScale().y, 0.8f) << "a finished fold stands at the full height";
  manager->openSettingsPanel(true);
  EXPECT_EQ(manager->panelStatus, "open");
  manager->openSettingsPanel(false);
  EXPECT_EQ(manager->panelStatus, "closing");
  frames(5);
  // If this call restarted the fold, the ten frames below would fall one short of the eleven an
  // unfold takes, and the panel would not be closed yet.
  manager->openSettingsPanel(false);  // ignored: already closing
  frames(10);
  EXPECT_EQ(manager->panelStatus, "closed");
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FLOAT_EQ(panel->localScale().y, 0);
}

TEST_F(UiManagerTest, EachFoldFrameShowsTheProgressTakenOnTheFrameBefore) {
  build();
  manager->openSettingsPanel(true);  // progress 0, and 0 again at no time elapsed
  EXPECT_FLOAT_EQ(panel->localScale().y, 0);
  frames(1);
  EXPECT_FLOAT_EQ(panel->localScale().y, 0) << "the progress read at the start";
  frames(1);
  // Progress grows by 6/60 = 0.1 a frame, but the scale is set from the value before the step.
  // After k frames it shows 0.1 * (k - 1): 0.1 after two frames, 0.9 after ten, and the eleventh
  // finishes.
  EXPECT_NEAR(panel->localScale().y, 0.8f * vt::math::smoothStep(0, 1, 6.0f / 60), 1e-4f);
  frames(8);  // a sixth of a second in: the progress has reached 1, the scale shows the frame before's
  EXPECT_EQ(manager->panelStatus, "opening");
  EXPECT_NEAR(panel->localScale().y, 0.8f * vt::math::smoothStep(0, 1, 54.0f / 60), 1e-4f);
  frames(1);
  EXPECT_EQ(manager->panelStatus, "open");
}

TEST_F(UiManagerTest, ReversingMidUnfoldFoldsFromTheFullHeight) {
  build();
  manager->openSettingsPanel(true);
  frames(5);
  // After five frames the panel stands only at progress 0.4, yet the fold begins at 0.8, so
  // reversing makes the height jump up before it shrinks.
  manager->openSettingsPanel(false);
  EXPECT_EQ(manager->panelStatus, "closing");
  EXPECT_FLOAT_EQ(panel->localScale().y, 0.8f) << "a fold starts from its own start height, not where it stands";
  frames(20);
  EXPECT_EQ(manager->panelStatus, "closed");
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(UiManagerTest, HiddenFromOutsideMidUnfoldIsWholeWhenShownAgain) {
  build();
  manager->openSettingsPanel(true);
  frames(3);
  // Deactivating the panel ends a running unfold at once: the status becomes open and the height
  // is set to full, so it does not come back half unfolded.
  panel->setActive(false);
  EXPECT_EQ(manager->panelStatus, "open");
  panel->setActive(true);
  EXPECT_FLOAT_EQ(panel->localScale().y, 0.8f);
  panel->setActive(false);
  // A hidden panel skips the closing state and is closed immediately, without a frame having to
  // run. The next open starts from there as usual.
  manager->openSettingsPanel(false);
  EXPECT_EQ(manager->panelStatus, "closed") << "nothing to fold out of sight";
  manager->openSettingsPanel(true);
  EXPECT_EQ(manager->panelStatus, "opening");
}

}  // namespace
}  // namespace game
