// The typewriter: one character per call at most at its rate, the tick paused over spaces, restarts, target
// switches and clearing; and the program-wide tooltip typer.
#include "game/ui/toolTyper.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/storage/Store.h"
#include "engine/ui/Text.h"
#include "game/core/SoundEffects.h"
#include "game/ui/controlPanelToolTip.h"
#include "tests/support/World.h"

namespace game {
namespace {

// The typer does not advance by itself: a test lets frames pass and then calls typeToolTip, so
// time and characters are controlled separately.
class ToolTyperTest : public vt::test::WorldTest {
 protected:
  ToolTyperTest() {
    vt::Store::setCurrent(std::make_unique<vt::Store>(""));
    world.beginBuild();
    vt::Object* services = world.createObject("SFX");
    // The sources loop so that a tick does not run out by itself. A change in isPlaying during a
    // test therefore comes from the typer.
    for (int i = 0; i < 15; ++i)
      services->addComponent<vt::AudioSource>(
          vt::AudioClip::fromFloat("bank" + std::to_string(i), std::vector<float>(8000, 0.0f), 1, 8000))->loop = true;
    sound = services->addComponent<SoundEffects>();
    world.endBuild();
    frames(1);
    a = text("tipA");
    b = text("tipB");
  }
  // The tooltip typer is shared by the whole program and would keep pointing at an object of this
  // world. It is cleared here because the world, a base class member, is destroyed only after this
  // body.
  ~ToolTyperTest() override {
    controlPanelToolTip::clearToolTip();
    vt::Store::setCurrent(nullptr);
  }
  vt::ui::Text* text(const std::string& name) {
    // The text starts out filled, so a later empty string shows that the typer blanked it.
    return world.createObject(name)->addComponent<vt::ui::Text>("old " + name);
  }
  vt::AudioSource& tick() { return *sound->source(SoundEffects::typingTick); }

  SoundEffects* sound = nullptr;
  vt::ui::Text* a = nullptr;
  vt::ui::Text* b = nullptr;
};

TEST_F(ToolTyperTest, TickPausesOnTheSpaceResumesAndStopsWithTheLastCharacter) {
  toolTyper tt;
  tt.startTypeWriter(a->object(), "ab c", 0.02f);
  EXPECT_EQ(a->text(), "");
  EXPECT_TRUE(tick().isPlaying());
  struct Step {
    const char* shown;
    // A space pauses the tick, which then counts as paused and not playing. The last character
    // stops it for good, so both flags are false.
    bool playing, paused, typing;
  } steps[] = {{"a", true, false, true}, {"ab", true, false, true}, {"ab ", false, true, true},
               {"ab c", false, false, false}};
  for (const Step& s : steps) {
    frames(2);  // 1/60 s frames: the 0.02 s rate lets a character through every second frame
    tt.typeToolTip();
    EXPECT_EQ(a->text(), s.shown);
    EXPECT_EQ(tick().isPlaying(), s.playing) << s.shown;
    EXPECT_EQ(tick().isPaused(), s.paused) << s.shown;
    EXPECT_EQ(tt.isTyping(), s.typing) << s.shown;
  }
  EXPECT_EQ(tt.lastCharacterIndex, 4);
}

TEST_F(ToolTyperTest, PausedTickResumesWithTheNextLetter) {
  toolTyper tt;
  tt.startTypeWriter(a->object(), "a bc", 0);
  // At a rate of 0 each call after a frame gives one character. The space pauses the tick on the
  // second call and the "b" has it running again.
  for (const char* shown : {"a", "a ", "a b"}) {
    frames(1);
    tt.typeToolTip();
    EXPECT_EQ(a->text(), shown);
  }
  EXPECT_TRUE(tick().isPlaying());
}

TEST_F(ToolTyperTest, AtMostOneCharacterPerCallAndNoneBeforeTheRate) {
  toolTyper tt;
  tt.startTypeWriter(a->object(), "hello", 0.02f);
  tt.typeToolTip();
  tt.typeToolTip();
  EXPECT_EQ(a->text(), "") << "no time has passed";
  frames(1);
  tt.typeToolTip();
  EXPECT_EQ(a->text(), "") << "1/60 s is under the rate";
  // These 31 frames, about 0.52 s, would be worth 25 characters at 0.02 s each, but one is typed
  // and the surplus is dropped. The next character again needs two frames, since 1/60 s is below
  // the rate.
  frames(30);
  tt.typeToolTip();
  tt.typeToolTip();
  EXPECT_EQ(a->text(), "h") << "a long gap still gives one character";
  frames(1);
  tt.typeToolTip();
  EXPECT_EQ(a->text(), "h");
  frames(1);
  tt.typeToolTip();
  EXPECT_EQ(a->text(), "he");
}

TEST_F(ToolTyperTest, StartingAgainOnTheCurrentTargetDoesNothingEvenWithANewText) {
  toolTyper tt;
  tt.startTypeWriter(a->object(), "first", 0);
  frames(1);
  tt.typeToolTip();
  frames(1);
  tt.typeToolTip();
  // The object is compared, not the text. As it is already the target, the whole call is ignored
  // and typing goes on from index 2 of "first". To show a new text on the same object, clear the
  // typer first.
  tt.startTypeWriter(a->object(), "second", 0);
  EXPECT_EQ(tt.currentTextTarget, "first");
  EXPECT_EQ(tt.lastCharacterIndex, 2);
  frames(1);
  tt.typeToolTip();
  EXPECT_EQ(a->text(), "fir");
}

TEST_F(ToolTyperTest, NewTargetHidesAndBlanksThePreviousOne) {
  toolTyper tt;
  tt.startTypeWriter(a->object(), "one", 0);
  frames(1);
  tt.typeToolTip();
  // The new target is hidden beforehand to show that starting also activates it.
  b->object()->setActive(false);
  tt.startTypeWriter(b->object(), "two", 0);
  EXPECT_FALSE(a->object()->activeSelf());
  EXPECT_EQ(a->text(), "");
  EXPECT_TRUE(b->object()->activeSelf());
  EXPECT_EQ(b->text(), "");
  EXPECT_EQ(tt.lastCharacterIndex, 0);
  // Setting the target directly switches the same way and leaves the typing state alone.
  tt.currentGOTarget(a->object());
  EXPECT_FALSE(b->object()->activeSelf());
  EXPECT_TRUE(a->object()->activeSelf());
  EXPECT_TRUE(tt.isTyping());
  EXPECT_EQ(tt.currentTextTarget, "two");
}

TEST_F(ToolTyperTest, ClearingStopsHidesAndForgets) {
  toolTyper tt;
  tt.startTypeWriter(a->object(), "text", 0);
  frames(1);
  tt.typeToolTip();
  tt.clearToolTip();
  EXPECT_FALSE(tt.isTyping());
  EXPECT_FALSE(tick().isPlaying());
  EXPECT_FALSE(a->object()->activeSelf());
  EXPECT_EQ(a->text(), "");
  EXPECT_EQ(tt.currentGOTarget(), nullptr);
  tt.startTypeWriter(a->object(), "again", 0);  // a forgotten target types afresh
  EXPECT_TRUE(tt.isTyping());
}

TEST_F(ToolTyperTest, CharactersOfSeveralBytesAreNeverCut) {
  toolTyper tt;
  // The string has six bytes but four characters, as the last two take two bytes each in UTF-8.
  // The loop allows one call per byte, so a typer that cut characters would add broken entries to
  // the list.
  tt.startTypeWriter(a->object(), "Gr\xC3\xBC\xC3\x9F", 0);
  std::vector<std::string> shown;
  for (int i = 0; i < 6 && tt.isTyping(); ++i) {
    frames(1);
    tt.typeToolTip();
    shown.push_back(a->text());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"G", "Gr", "Gr\xC3\xBC", "Gr\xC3\xBC\xC3\x9F"}));
}

TEST_F(ToolTyperTest, TickFollowsTheEffectsSwitchExceptForThePanelTooltip) {
  sound->allowSFX = false;
  toolTyper tt;
  tt.startTypeWriter(a->object(), "quiet", 0);
  EXPECT_FALSE(tick().isPlaying());
  // The shared tooltip typer starts the tick even with effects off, unlike the plain typer just
  // above.
  controlPanelToolTip::startTypeWriter(b->object(), "loud", 0);
  EXPECT_TRUE(tick().isPlaying());
  EXPECT_TRUE(controlPanelToolTip::isTyping());
  EXPECT_EQ(controlPanelToolTip::currentGOTarget(), b->object());
  frames(1);
  controlPanelToolTip::typeToolTip();
  EXPECT_EQ(b->text(), "l");
  controlPanelToolTip::clearToolTip();
  EXPECT_FALSE(b->object()->activeSelf());
  EXPECT_FALSE(tick().isPlaying());
  // Only its start ignores the switch: moving it to another target directly keeps quiet.
  controlPanelToolTip::currentGOTarget(a->object());
  EXPECT_EQ(controlPanelToolTip::currentGOTarget(), a->object());
  EXPECT_FALSE(tick().isPlaying());
  sound->allowSFX = true;
  // With effects allowed, a direct move does start the tick, although no new text is given.
  controlPanelToolTip::currentGOTarget(b->object());
  EXPECT_TRUE(tick().isPlaying());
}

TEST_F(ToolTyperTest, TypesWithoutAServicesObject) {
  // This destroys the SoundEffects as well, so neither `sound` nor tick() may be used from here
  // on.
  world.destroyNow(sound->object());
  toolTyper tt;
  tt.startTypeWriter(a->object(), "ok", 0);
  // The comma runs a frame and then a typing call on each pass. Three passes leave one to spare
  // for two characters.
  for (int i = 0; i < 3; ++i) frames(1), tt.typeToolTip();
  EXPECT_EQ(a->text(), "ok");
  EXPECT_FALSE(tt.isTyping());
}

}  // namespace
}  // namespace game
