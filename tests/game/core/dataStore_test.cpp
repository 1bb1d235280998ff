// dataStore: run bookkeeping over two program runs, the quality setting, and the signed-in user's name.
#include "game/core/dataStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/automation/Headless.h"
#include "engine/core/Log.h"
#include "engine/render/Quality.h"
#include "engine/service/LocalService.h"
#include "engine/service/OnlineService.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Store.h"
#include "game/core/storedKeys.h"
#include "tests/support/World.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using vt::Store;

/// One run of the program: a world over the test's store file, the local service with a signed-in user, and a
/// services object carrying `dataStore`.
struct ProgramRun {
  // The store file and the service, with its faults, are in place before the component is added,
  // so its first frame already finds both. Nothing in dataStore starts here: a test must run
  // frames to see any effect.
  ProgramRun(const std::string& dir, const std::string& handle, vt::ServiceFaults faults = {}) : host(world) {
    Store::setCurrent(std::make_unique<Store>(dir + "/store.sqlite"));
    world.installSystem(std::make_unique<vt::OnlineService>(
        world, std::make_unique<vt::LocalService>(dir + "/service.sqlite", handle, vt::BoardRules{}), faults));
    store = world.createObject("SFX")->addComponent<dataStore>();
  }
  // This body runs before the members are destroyed, so the current store is dropped while world
  // still exists.
  ~ProgramRun() { Store::setCurrent(nullptr); }

  // Must stay declared before host, which is constructed from it: members are built in declaration
  // order.
  vt::World world;
  vt::HeadlessHost host;
  dataStore* store;
};

class DataStoreTest : public ::testing::Test {
 protected:
  DataStoreTest() {
    vt::Log::setEcho(false);
    vt::Log::clear();
    // The running test's name goes into the folder name, so tests of this fixture do not share a
    // store file.
    dir = vt::test::outputPath(std::string("dataStore-") +
                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Files left by an earlier execution would turn a first start into a later one.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  /// What the store file holds after the runs, read as the next run would.
  Store storedFile() const { return Store(dir + "/store.sqlite"); }

  std::string dir;
};

TEST_F(DataStoreTest, FirstAndSecondStartCountTheRunsAndKeepTheFirstDate) {
  {
    // The braces end this run before the file is opened again below, as a program exit would.
    ProgramRun run(dir, "pilot");
    EXPECT_EQ(run.store->qualitySetting, "medium") << "until the start has run";
    run.host.frames(1);
    EXPECT_EQ(run.store->qualitySetting, "high");
    EXPECT_EQ(vt::Quality::level(), 3);
    EXPECT_NE(vt::Log::findSince(0, "no saved quality setting so using high"), -1);
    EXPECT_NE(vt::Log::findSince(0, "set first run to "), -1);
  }
  Store first = storedFile();
  EXPECT_EQ(first.getInt(storedKeys::numRuns), 1);
  EXPECT_EQ(first.getString(storedKeys::qualitySetting2), "high");
  EXPECT_FALSE(first.getString(storedKeys::firstRunDate).empty());
  EXPECT_FALSE(first.getString(storedKeys::lastRunDate).empty());

  // A first date from long ago shows that the second start leaves it alone.
  {
    // One old date goes into both entries: the second start must keep the first and replace the
    // last. Since the date is long past, the check does not depend on the clock moving on between
    // the two runs.
    Store s = storedFile();
    s.setString(storedKeys::firstRunDate, "1999-12-31 23:59:59");
    s.setString(storedKeys::lastRunDate, "1999-12-31 23:59:59");
    ASSERT_TRUE(s.save());
  }
  // The searches below begin at position 0, so the first run's "set first run to " line would
  // otherwise still be found.
  vt::Log::clear();
  {
    ProgramRun run(dir, "pilot");
    run.host.frames(1);
    EXPECT_NE(vt::Log::findSince(0, "found saved quality setting:high"), -1);
    EXPECT_NE(vt::Log::findSince(0, "increased num runs to 2"), -1);
    EXPECT_EQ(vt::Log::findSince(0, "set first run to "), -1);
  }
  Store second = storedFile();
  EXPECT_EQ(second.getInt(storedKeys::numRuns), 2);
  EXPECT_EQ(second.getString(storedKeys::firstRunDate), "1999-12-31 23:59:59");
  EXPECT_NE(second.getString(storedKeys::lastRunDate), "1999-12-31 23:59:59");
}

TEST_F(DataStoreTest, SignedInUserIsCleanedStoredAndPrefixesTheUserKeys) {
  // Spaces, the hyphen, the brackets and the exclamation mark go; the dot and the underscore stay.
  ProgramRun run(dir, "Space Cadet-42 (the.best_one)!");
  run.host.frames(1);
  EXPECT_EQ(run.store->loggedInUserID, "") << "the reply comes a frame later";
  run.host.frames(1);
  EXPECT_EQ(run.store->loggedInUserID, "SpaceCadet42the.best_one");
  EXPECT_NE(vt::Log::findSince(0, "Got Oculus logged in user: SpaceCadet42the.best_one"), -1);
  EXPECT_EQ(vt::Prefs::getString(storedKeys::lastLoggedInUser), "SpaceCadet42the.best_one");
  EXPECT_EQ(storedKeys::asteroidTotalScore(run.store->loggedInUserID), "SpaceCadet42the.best_one-asteroid_totalScore");
}

TEST_F(DataStoreTest, WithoutAnAnswerTheLastStoredUserOrNoneStays) {
  vt::ServiceFaults error, missing;
  error.errors.set(static_cast<size_t>(vt::ServiceRequest::User));
  missing.missing.set(static_cast<size_t>(vt::ServiceRequest::User));
  {
    ProgramRun run(dir, "nobody", missing);
    // A reply needs two frames in the test above, so after five it is not just late.
    run.host.frames(5);
    EXPECT_EQ(run.store->loggedInUserID, "");
    EXPECT_EQ(storedKeys::asteroidTotalScore(run.store->loggedInUserID), "-asteroid_totalScore");
  }
  {
    Store s = storedFile();
    // Differs from the handle the service is given below, so a reply that got through would show.
    s.setString(storedKeys::lastLoggedInUser, "pilot_7");
    ASSERT_TRUE(s.save());
  }
  for (const vt::ServiceFaults& f : {error, missing}) {
    ProgramRun run(dir, "somebody else", f);
    run.host.frames(5);
    EXPECT_EQ(run.store->loggedInUserID, "pilot_7");
    EXPECT_EQ(storedKeys::asteroidTotalScore(run.store->loggedInUserID), "pilot_7-asteroid_totalScore");
  }
}

TEST_F(DataStoreTest, SetQualityAppliesKnownNamesOnlyAndAlwaysRewritesTheStoredOne) {
  ProgramRun run(dir, "pilot");
  run.host.frames(1);
  struct Case {
    const char* name;
    const char* expected;
    int level;
  };
  // The order matters, as a rejected name keeps what the case before it set. "High", "" and
  // "ultra" leave medium at level 2, and "low " leaves high at level 3: matching is exact in case
  // and spaces.
  const Case cases[] = {
      {"low", "low", 1},      {"medium", "medium", 2}, {"High", "medium", 2}, {"", "medium", 2},
      {"ultra", "medium", 2}, {"high", "high", 3},     {"low ", "high", 3},
  };
  for (const Case& c : cases) {
    // Without this the name stored by the previous case would satisfy the check even if a rejected
    // name wrote nothing.
    vt::Prefs::setString(storedKeys::qualitySetting2, "stale");
    run.store->setQuality(c.name);
    EXPECT_EQ(run.store->qualitySetting, c.expected) << c.name;
    EXPECT_EQ(vt::Quality::level(), c.level) << c.name;
    // Opens the file anew while the run is still alive, so the value must already have been saved.
    EXPECT_EQ(storedFile().getString(storedKeys::qualitySetting2), c.expected) << c.name << ": stored and saved";
  }
}

TEST_F(DataStoreTest, MalformedStoredValuesAreLoggedAndReplacedByTheDefaults) {
  {
    Store s = storedFile();
    // The right type but an unknown name, while the next two entries hold the wrong type.
    s.setString(storedKeys::qualitySetting2, "ultra");
    s.setString(storedKeys::numRuns, "seven");
    s.setInt(storedKeys::lastLoggedInUser, 5);
    ASSERT_TRUE(s.save());
  }
  vt::ServiceFaults noReply;
  // A reply would replace the empty user ID and hide what the malformed entry led to.
  noReply.missing.set(static_cast<size_t>(vt::ServiceRequest::User));
  ProgramRun run(dir, "pilot", noReply);
  run.host.frames(2);
  // An unknown name gives medium, whereas a missing entry gives high, as the first start shows.
  EXPECT_EQ(run.store->qualitySetting, "medium");
  EXPECT_NE(vt::Log::findSince(0, "\"ultra\" is no quality name"), -1);
  EXPECT_NE(vt::Log::findSince(0, "stored \"numRuns\" holds text where int belongs"), -1);
  EXPECT_NE(vt::Log::findSince(0, "stored \"lastLoggedInUser\" holds int where text belongs"), -1);
  EXPECT_EQ(run.store->loggedInUserID, "");
  Store after = storedFile();
  EXPECT_EQ(after.getString(storedKeys::qualitySetting2), "medium");
  // The unreadable count is taken as 0, and this start makes it 1.
  EXPECT_EQ(after.getInt(storedKeys::numRuns), 1);
}

}  // namespace
}  // namespace game
