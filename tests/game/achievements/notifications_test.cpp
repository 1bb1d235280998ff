// The message panel's queue: how long each message stays up, the pause between two, and what hiding it does.
#include <string>

#include "engine/core/Time.h"
#include "game/achievements/achievement_controller.h"
#include "game/achievements/notifications.h"
#include "tests/support/World.h"

namespace {

using namespace game;

// Puts the component on the panel it shows and hides, and watches it from outside through the
// panel's active state, the queue and the engine flag.
class NotificationsTest : public vt::test::WorldTest {
 protected:
  NotificationsTest() {
    achievement_controller::reset();
    panel = world.createObject("notificationPanel");
    notes = panel->addComponent<notifications>();
  }
  ~NotificationsTest() override { achievement_controller::reset(); }

  bool up() const { return panel->activeInHierarchy(); }
  // The front of the queue is the message on display, or the next one while the panel is down, so
  // tests check up() separately.
  std::string shown() const { return notes->notificationsList.empty() ? "" : notes->notificationsList.front().text; }
  /// Runs frames until the panel's state changes (at most `limit` seconds); returns the game time it changed.
  float untilChange(float limit = 30) {
    // Reaching the limit returns a time just as a change does, so callers check the panel's state
    // or the time afterwards. The default of 30 seconds is 1800 frames.
    bool was = up();
    for (long i = 0; i < static_cast<long>(limit * 60) && up() == was; ++i) frames(1);
    return vt::Time::time();
  }

  vt::Object* panel;
  notifications* notes;
};

TEST_F(NotificationsTest, PanelStartsHiddenAndIdle) {
  EXPECT_FALSE(up());
  EXPECT_FALSE(notes->engineRunning);
  EXPECT_TRUE(notes->notificationsList.empty());
}

TEST_F(NotificationsTest, FiftyCharacterMessageStaysUpSixSeconds) {
  frames(1);
  const std::string text(50, 'x');
  float start = vt::Time::time();
  notes->addGeneralNotifcation(text);
  ASSERT_TRUE(up());
  EXPECT_EQ(shown(), text);
  float down = untilChange();
  // 3 + 0.06 * 50 = 6 seconds. The panel can change only between frames, hence the tolerance of
  // one and a half frames.
  EXPECT_NEAR(down - start, 6.0f, 1.5f / 60);
  EXPECT_FALSE(notes->engineRunning);
  EXPECT_TRUE(notes->notificationsList.empty());
}

TEST_F(NotificationsTest, LengthCountsCharactersNotBytes) {
  // The text has 5 characters in 6 bytes, because the last one takes two. Counting bytes would
  // give 3.36 seconds instead of 3.3.
  EXPECT_FLOAT_EQ(notes->displayTime("Mir \xC3\xBC"), 3 + 0.06f * 5);
  EXPECT_FLOAT_EQ(notes->displayTime(""), 3);
}

TEST_F(NotificationsTest, ThreeGoalsInOneFrameShowOneAfterAnotherTwoSecondsApart) {
  frames(1);
  const char* goals[] = {"earth_orbit", "earth_timeOfDay", "earth_sunrise"};
  for (const char* g : goals) notes->addAchievementNotification(g);
  float t = vt::Time::time();
  for (const char* g : goals) {
    const std::string text = "Goal Achieved! " + achievement_controller::serveDescription(g);
    ASSERT_TRUE(up()) << g;
    EXPECT_EQ(shown(), text);
    // The time in the entry is when the message went up, not when it was added: all three were
    // added together, yet each must carry its own start.
    EXPECT_NEAR(notes->notificationsList.front().time, t, 1e-4);
    float down = untilChange();
    EXPECT_NEAR(down - t, notes->displayTime(text), 1.5f / 60) << g;
    // No pause follows the last message, so waiting for another change would just run to the
    // limit.
    if (g == goals[2]) break;
    EXPECT_TRUE(notes->engineRunning) << "the pause belongs to the running engine";
    float next = untilChange();
    EXPECT_NEAR(next - down, 2.0f, 1.5f / 60) << g;
    t = next;
  }
  EXPECT_FALSE(notes->engineRunning);
  EXPECT_TRUE(notes->notificationsList.empty());
}

TEST_F(NotificationsTest, MessageAddedDuringThePauseWaitsForItsEnd) {
  frames(1);
  notes->addGeneralNotifcation("first");
  notes->addGeneralNotifcation("second");
  float down = untilChange();
  frames(30);  // half-way through the pause
  notes->addGeneralNotifcation("third");
  EXPECT_FALSE(up()) << "shown at once instead of after the pause";
  float next = untilChange();
  // Measured from the moment the panel went down: adding a message during the pause must not start
  // it anew.
  EXPECT_NEAR(next - down, 2.0f, 1.5f / 60);
  EXPECT_EQ(shown(), "second");
  ASSERT_EQ(notes->notificationsList.size(), 2u);
  EXPECT_EQ(notes->notificationsList.back().text, "third");
}

TEST_F(NotificationsTest, MessageAddedWhileOneIsUpWaitsItsTurn) {
  frames(1);
  notes->addGeneralNotifcation("first");
  // One second is well inside the 3.3 seconds that the five letters of "first" stay up.
  frames(60);
  notes->addGeneralNotifcation("second");
  EXPECT_EQ(shown(), "first");
  untilChange();
  EXPECT_FALSE(up());
  untilChange();
  EXPECT_EQ(shown(), "second");
}

TEST_F(NotificationsTest, DisablingThePanelCancelsItsTimersAndKeepsTheMessage) {
  frames(1);
  notes->addGeneralNotifcation("interrupted");
  frames(30);
  panel->setActive(false);
  EXPECT_FALSE(notes->isScheduled("nextNotification"));
  // The flag has to fall together with the timer, because the next message must be able to start
  // the engine again.
  EXPECT_FALSE(notes->engineRunning);
  // Ten seconds is far beyond the 3.66 that this message would have stayed up, so a surviving
  // timer would have removed it by now.
  frames(60 * 10);
  ASSERT_EQ(notes->notificationsList.size(), 1u) << "a cancelled timer still ran";
  // The next message brings the interrupted one back first.
  notes->addGeneralNotifcation("later");
  EXPECT_TRUE(up());
  EXPECT_EQ(shown(), "interrupted");
}

}  // namespace
