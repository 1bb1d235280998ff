// The achievement table against the store and the platform service: what is stored, sent and shown.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/achievements/Badges.h"
#include "engine/render/Texture.h"
#include "engine/service/OnlineService.h"
#include "engine/storage/Store.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/achievements/ach_laserHandler.h"
#include "game/achievements/achievement_controller.h"
#include "game/core/dataStore.h"
#include "tests/support/World.h"

namespace {

using namespace game;

/// A platform service that answers at once with what the test set, and remembers every unlock it was sent.
class RecordingService : public vt::ServiceBackend {
 public:
  // The unlock list is held by reference, so the fixture can still read what was sent after this
  // service has been moved into the world. The list has to outlive every call to
  // unlockAchievement. The reported names belong to the service itself.
  explicit RecordingService(std::vector<std::string>& unlocks, std::vector<std::string> reported)
      : unlocks_(unlocks), reported_(std::move(reported)) {}
  vt::ServiceReply initialize(const std::string&) override { return {}; }
  vt::UserReply loggedInUser() override {
    vt::UserReply r;
    // The id and the handle differ on purpose: the helper services() expects the handle in
    // dataStore, and the store keys checked below begin with "pilot_7", not "7".
    r.id = "7";
    r.handle = "pilot_7";
    return r;
  }
  vt::ServiceReply unlockAchievement(const std::string& name) override {
    // Repeats are kept and the order is the order of sending, so a goal sent twice shows up as a
    // longer list.
    unlocks_.push_back(name);
    return {};
  }
  vt::AchievementsReply achievementProgress() override {
    vt::AchievementsReply r;
    r.unlocked = reported_;
    return r;
  }
  vt::LeaderboardReply entries(const std::string&, int, vt::LeaderboardStart) override { return {}; }
  vt::WriteReply writeEntry(const std::string&, int64_t) override { return {}; }

 private:
  std::vector<std::string>& unlocks_;
  std::vector<std::string> reported_;
};

// Gives each test its own store file and a controller without leftovers. A test calls services()
// when it needs a signed-in user, then drives the static controller and reads the results from
// three places: the current store, the file and the list of sent unlocks.
class AchievementControllerTest : public vt::test::WorldTest {
 protected:
  AchievementControllerTest() {
    content::registerBadges();
    // The controller keeps its state in statics, which outlive a single test when several run in
    // one process. Resetting before and after stops goals reached in one test from counting in the
    // next.
    achievement_controller::reset();
    // One file per test: ctest runs them side by side.
    storePath = vt::test::outputPath(std::string("achievement-stores/") +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".sqlite");
    std::filesystem::create_directories(std::filesystem::path(storePath).parent_path());
    // The old file has to go before the store opens it. Flags left by an earlier run would make
    // goals look reached, and setAch would then not report them as new.
    std::filesystem::remove(storePath);
    vt::Store::setCurrent(std::make_unique<vt::Store>(storePath));
  }
  ~AchievementControllerTest() override {
    achievement_controller::reset();
    vt::Store::setCurrent(nullptr);
  }

  /// The services object once the platform has named the signed-in user, and a service that reports `reported`
  /// as unlocked.
  void services(std::vector<std::string> reported = {}) {
    // The service goes in before dataStore is added, because the user name comes from it. The
    // reply takes some frames to arrive, and a goal set before that would be stored without the
    // user's name in its key.
    world.installSystem(std::make_unique<vt::OnlineService>(
        world, std::make_unique<RecordingService>(unlocks, std::move(reported))));
    auto* ds = world.createObject("SFX")->addComponent<dataStore>();
    frames(3);
    ASSERT_EQ(ds->loggedInUserID, "pilot_7");
  }

  /// Whether the key is in the store file, as a fresh run would see it.
  bool savedInFile(const std::string& key) const { return vt::Store(storePath).getInt(key) == 1; }

  std::string storePath;
  // Names in the order the service received them. RecordingService writes here through its
  // reference.
  std::vector<std::string> unlocks;
};

TEST_F(AchievementControllerTest, NewGoalIsStoredForTheUserAndUnlockedOnce) {
  services();
  // The return value tells a new goal from one already reached, which is why the same call below
  // must give false.
  EXPECT_TRUE(achievement_controller::setAch("earth_orbit"));
  EXPECT_TRUE(achievement_controller::checkIfAchieved("earth_orbit"));
  // The key is the user name, "-achievement_" and the goal name. The value is already 1 in the
  // open store here, while a second store opened on the file does not see it yet.
  EXPECT_EQ(vt::Store::current().getInt("pilot_7-achievement_earth_orbit"), 1);
  EXPECT_FALSE(savedInFile("pilot_7-achievement_earth_orbit")) << "an unlock during play waits for the next save";
  frames(2);
  EXPECT_EQ(unlocks, std::vector<std::string>{"earth_orbit"});

  EXPECT_FALSE(achievement_controller::setAch("earth_orbit")) << "a reached goal is not new";
  // Unlocks reach the service in later frames, so checking the list without running any would miss
  // a repeated send.
  frames(2);
  EXPECT_EQ(unlocks.size(), 1u) << "a reached goal was sent again";
  EXPECT_FALSE(achievement_controller::checkIfAchieved("earth_sunrise"));
}

TEST_F(AchievementControllerTest, NamesNotInTheTable) {
  services();
  // Lookup needs the whole name to match exactly: the list has an empty name, one with a different
  // capital, one with a trailing space and one that is unknown. Each must fall back to an empty
  // description and the blank sprite, and leave no key in the store.
  for (const char* name : {"", "earth_Orbit", "earth_orbit ", "nope"}) {
    EXPECT_FALSE(achievement_controller::setAch(name)) << name;
    EXPECT_FALSE(achievement_controller::checkIfAchieved(name)) << name;
    EXPECT_EQ(achievement_controller::serveDescription(name), "") << name;
    EXPECT_EQ(achievement_controller::serveIcon(name), achievement_controller::blankAwardSprite) << name;
    EXPECT_FALSE(vt::Store::current().has(achievement_controller::storeKey(name))) << name;
  }
  // Without this check the icon comparison in the loop would also pass if both sides were null.
  ASSERT_TRUE(achievement_controller::blankAwardSprite);
  EXPECT_NE(achievement_controller::serveIcon("earth_orbit"), achievement_controller::blankAwardSprite);
  EXPECT_EQ(achievement_controller::serveDescription("asteroid_allTunnels"), "Complete all asteroid levels");
  frames(2);
  EXPECT_TRUE(unlocks.empty());
}

TEST_F(AchievementControllerTest, InitResendsStoredGoalsAndTakesWhatTheServiceReports) {
  // The three reported names cover three cases: a goal new to this run, one the store also holds,
  // and one that is not in the table.
  services({"iss_4gears", "earth_orbit", "someone_elses_goal"});
  vt::Store::current().setInt("pilot_7-achievement_earth_orbit", 1);
  vt::Store::current().setInt("pilot_7-achievement_earth_sunrise", 1);
  // A stored 0 counts as not reached, so having the key is not enough. The next key has the value
  // 1 but another user's prefix, and must be ignored as well.
  vt::Store::current().setInt("pilot_7-achievement_iss_exitISS", 0);
  vt::Store::current().setInt("other-achievement_iss_6gears", 1);
  achievement_controller::init();
  EXPECT_TRUE(logged("init achievements"));
  EXPECT_TRUE(achievement_controller::initialised);
  EXPECT_TRUE(achievement_controller::checkIfAchieved("earth_orbit"));
  EXPECT_TRUE(achievement_controller::checkIfAchieved("earth_sunrise"));
  EXPECT_FALSE(achievement_controller::checkIfAchieved("iss_exitISS"));
  EXPECT_FALSE(achievement_controller::checkIfAchieved("iss_6gears")) << "another user's goal";
  EXPECT_FALSE(achievement_controller::checkIfAchieved("iss_4gears")) << "the service answers in a later frame";

  frames(2);
  // Just the two goals read from the store are sent. The goal learnt from the service is not sent
  // back to it, and the unknown name is not either.
  EXPECT_EQ(unlocks, (std::vector<std::string>{"earth_orbit", "earth_sunrise"}));
  EXPECT_TRUE(achievement_controller::checkIfAchieved("iss_4gears"));
  EXPECT_TRUE(savedInFile("pilot_7-achievement_iss_4gears")) << "the progress reply saves the store";
  EXPECT_TRUE(logged("\"someone_elses_goal\", which the game does not have"));
  EXPECT_FALSE(logged("\"earth_orbit\", which the game does not have")) << "a goal already reached is still ours";
}

TEST_F(AchievementControllerTest, FlagStoredAsAnotherKindIsLoggedAndNotTaken) {
  services();
  // The text "1" is not converted to a number. The flag is treated as unset, so init has nothing
  // to resend for it.
  vt::Store::current().setString("pilot_7-achievement_earth_orbit", "1");
  achievement_controller::init();
  EXPECT_FALSE(achievement_controller::checkIfAchieved("earth_orbit"));
  EXPECT_TRUE(logged("stored \"pilot_7-achievement_earth_orbit\" holds text where int belongs"));
  frames(2);
  EXPECT_TRUE(unlocks.empty());
}

TEST_F(AchievementControllerTest, ErrorReplyChangesNothing) {
  services({"iss_4gears"});
  vt::ServiceFaults faults;
  // The fault set is indexed by request kind, so progress requests are the ones that fail here.
  // The service would otherwise report iss_4gears, which makes the goal's absence below
  // meaningful.
  faults.errors.set(static_cast<size_t>(vt::ServiceRequest::Progress));
  world.system<vt::OnlineService>()->setFaults(faults);
  achievement_controller::init();
  frames(2);
  EXPECT_FALSE(achievement_controller::checkIfAchieved("iss_4gears"));
  EXPECT_TRUE(logged("achievement progress from the platform failed"));
}

TEST_F(AchievementControllerTest, WithoutAUserGoalsAreKeptUnderTheEmptyPrefix) {
  // No dataStore is created here, so there is no user name and the key starts with the dash.
  world.installSystem(std::make_unique<vt::OnlineService>(world, std::make_unique<RecordingService>(unlocks,
                                                                                                    std::vector<std::string>{})));
  EXPECT_TRUE(achievement_controller::setAch("iss_exitISS"));
  EXPECT_EQ(vt::Store::current().getInt("-achievement_iss_exitISS"), 1);
}

/// A cabinet frame as the scene builds it: badge holder with the badge, lit look, dark look, pointer target.
vt::Object* cabinetFrame(vt::World& w, const std::string& name) {
  // The order of creation fixes the child indexes used below: 0 is the badge holder, 1 the lit
  // look, 2 the dark look and 3 the pointer target. Adding a child in between would break badgeOf,
  // lit and the hover test.
  vt::Object* frame = w.createObject(name);
  frame->setTag("achievementFrame");
  w.createObject("badge", w.createObject("holder", frame))->addComponent<vt::ui::Image>();
  w.createObject("lit", frame);
  w.createObject("darkLook", w.createObject("dark", frame));
  w.createObject("target", frame)->addComponent<ach_laserHandler>();
  return frame;
}

vt::ui::Image* badgeOf(vt::Object* frame) { return frame->child(0)->child(0)->getComponent<vt::ui::Image>(); }
// The dark look is switched on the child below "dark", not on "dark" itself. The two expectations
// make a half-switched frame fail the test, even where the caller expects an unlit one.
bool lit(vt::Object* frame) {
  bool holder = frame->child(0)->activeSelf(), glow = frame->child(1)->activeSelf();
  bool dark = frame->child(2)->child(0)->activeSelf();
  EXPECT_EQ(holder, glow);
  EXPECT_NE(holder, dark);
  return holder && glow && !dark;
}

TEST_F(AchievementControllerTest, CabinetFramesShowTheirBadgeLitWhenReached) {
  services({"asteroid_allTunnels"});
  // The number after the first dash is the table row, counted from 1, and the text around it does
  // not matter: "cabinet-17" is asteroid_allTunnels, "frame-2-top" is earth_orbit and "frame-1" is
  // earth_voidtrek.
  vt::Object* tunnels = cabinetFrame(world, "cabinet-17");
  vt::Object* orbit = cabinetFrame(world, "frame-2-top");
  vt::Object* voidtrek = cabinetFrame(world, "frame-1");
  achievement_controller::setAch("earth_voidtrek");
  achievement_controller::init();
  EXPECT_EQ(badgeOf(tunnels)->picture(), achievement_controller::serveIcon("asteroid_allTunnels"));
  EXPECT_EQ(badgeOf(orbit)->picture(), achievement_controller::serveIcon("earth_orbit"));
  EXPECT_TRUE(lit(voidtrek));
  EXPECT_FALSE(lit(orbit));
  // The service does report this goal, but its reply has not arrived yet, so init first draws the
  // frame unlit.
  EXPECT_FALSE(lit(tunnels));
  frames(2);
  EXPECT_TRUE(lit(tunnels)) << "the progress reply refreshes the cabinet";
}

TEST_F(AchievementControllerTest, FramesWithoutATableNumberAreLeftAlone) {
  services();
  // In order: no dash, nothing after the dash, a number below the first row, one past the last row
  // 17, a digit followed by a letter, and a second dash where the number should begin.
  for (const char* name : {"frame", "frame-", "frame-0", "frame-18", "frame-3x", "frame--4"}) {
    vt::Object* f = cabinetFrame(world, name);
    achievement_controller::populateCabinet();
    EXPECT_FALSE(badgeOf(f)->picture()) << name;
    EXPECT_TRUE(logged(std::string("achievement frame \"") + name + "\"")) << name;
    f->setActive(false);
  }
}

TEST_F(AchievementControllerTest, HoveringAFrameShowsItsGoalOnTheDescriptionPanel) {
  services();
  vt::Object* panel = world.createObject("descriptionPanel");
  world.createObject("title", panel);
  auto* icon = world.createObject("icon", panel)->addComponent<vt::ui::Image>();
  auto* text = world.createObject("text", panel)->addComponent<vt::ui::Text>();
  // The panel is handed over before init, which is expected to hide it.
  achievement_controller::descriptionPanel = panel;
  vt::Object* frame = cabinetFrame(world, "frame-13");
  achievement_controller::init();
  EXPECT_FALSE(panel->activeSelf());

  vt::ui::PointerEventData e;
  // The handler is called directly on the pointer target, so the test needs no ray and no input
  // source. Row 13 is earth_10voidtreks, whose icon and text must then appear.
  frame->child(3)->getComponent<ach_laserHandler>()->onPointerEnter(e);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(icon->picture(), achievement_controller::serveIcon("earth_10voidtreks"));
  EXPECT_EQ(text->text(), "Promoted to Captain after completing 10 voidtreks.");
  frame->child(3)->getComponent<ach_laserHandler>()->onPointerExit(e);
  EXPECT_FALSE(panel->activeSelf());
}

}  // namespace
