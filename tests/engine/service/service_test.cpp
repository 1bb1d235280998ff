/*
 * Checks leaderboards, achievements and user identity at two levels: LocalService, which answers
 * directly from a SQLite file, and OnlineService, which wraps it and delivers replies through
 * callbacks in later frames. The fixture gives each test its own file, and that file is the shared
 * state: services opened on it under different handles act as different users and see each other's
 * scores. Tests that go through OnlineService must run frames before they look at a reply. The two
 * parser tests at the end need neither a world nor a service file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/service/LocalService.h"
#include "engine/service/OnlineService.h"
#include "tests/support/World.h"

namespace vt {
namespace {

namespace fs = std::filesystem;

// An exact name where the larger score is better, and a prefix, marked by the star, where the
// smaller one is.
BoardRules gameBoards() { return BoardRules::parse("asteroidTopScore higher\nasteroidLevel* lower\n", "test rules"); }

class ServiceTest : public test::WorldTest {
 protected:
  ServiceTest() {
    // The test's own name goes into the path, so tests do not share a file, and wiping the
    // directory drops scores left by an earlier run.
    std::string dir = test::outputPath("service-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    file = dir + "/service.sqlite";
  }
  /// The online service with `handle` signed in.
  OnlineService& signIn(const std::string& handle, ServiceFaults faults = {}) {
    world.installSystem(std::make_unique<OnlineService>(world, std::make_unique<LocalService>(file, handle, gameBoards()), faults));
    return *world.system<OnlineService>();
  }
  /// Writes scores as other users, at once.
  void others(const std::string& board, std::vector<std::pair<std::string, int64_t>> scores) {
    // Each score gets its own short-lived service, closed before the next one opens, so a user's
    // earlier best has to come back from the file.
    for (auto& [who, score] : scores) LocalService(file, who, gameBoards()).writeEntry(board, score);
  }
  // Flattens entries to "handle:rank:score", such as "cat:2:7000", so that one vector comparison
  // checks order, rank and score together.
  static std::vector<std::string> handles(const LeaderboardReply& r) {
    std::vector<std::string> out;
    for (auto& e : r.entries) out.push_back(e.handle + ":" + std::to_string(e.rank) + ":" + std::to_string(e.score));
    return out;
  }
  std::string file;
};

TEST_F(ServiceTest, RepliesArriveInALaterFrameInRequestOrder) {
  OnlineService& s = signIn("alice");
  std::vector<std::string> got;
  s.initialize("", [&](const ServiceReply& r) { got.push_back(r.isError ? "init failed" : "init"); });
  s.getLoggedInUser([&](const UserReply& r) { got.push_back("user " + r.handle); });
  s.writeEntry("asteroidTopScore", 10, [&](const WriteReply& r) { got.push_back(r.updated ? "write" : "no write"); });
  s.getEntries("asteroidTopScore", 5, LeaderboardStart::FromTop, [&](const LeaderboardReply& r) {
    got.push_back("entries " + std::to_string(r.entries.size()));
    // A request made inside a reply is answered later still.
    s.getAllAchievementProgress([&](const AchievementsReply&) { got.push_back("progress"); });
  });
  EXPECT_TRUE(got.empty()) << "never inside the call";
  frames(1);
  // The single entry is the score written just before it in the same frame: requests are carried
  // out in the order made, so the query already sees the write.
  EXPECT_EQ(got, (std::vector<std::string>{"init", "user alice", "write", "entries 1"}));
  frames(1);
  EXPECT_EQ(got.back(), "progress");

  ServiceFaults slow;
  // A latency of 3 means three frames pass with no reply and the fourth delivers it; with no
  // latency the first frame does.
  slow.latencyFrames = 3;
  s.setFaults(slow);
  bool arrived = false;
  s.getLoggedInUser([&](const UserReply&) { arrived = true; });
  frames(3);
  EXPECT_FALSE(arrived);
  frames(1);
  EXPECT_TRUE(arrived);
}

TEST_F(ServiceTest, UserIdIsStableAndHandlesAreDistinctUsers) {
  UserReply first = LocalService(file, "alice", gameBoards()).loggedInUser();
  UserReply bob = LocalService(file, "bob", gameBoards()).loggedInUser();
  UserReply again = LocalService(file, "alice", gameBoards()).loggedInUser();
  EXPECT_FALSE(first.isError);
  EXPECT_EQ(first.handle, "alice");
  EXPECT_EQ(first.id, again.id);
  EXPECT_NE(first.id, bob.id);
  // An empty handle falls back to the operating system's account name.
  EXPECT_EQ(LocalService(file, "", gameBoards()).handle(), LocalService::osAccountName());
}

TEST_F(ServiceTest, BoardsKeepEachUsersBestInTheirOwnDirection) {
  struct Case {
    const char* board;
    std::vector<std::pair<std::string, int64_t>> writes;
    std::vector<std::string> ranking;
  };
  // On the higher board ann's 400 does not replace her 500, and ben's last score needs more than
  // 32 bits. cat and dan tie on 7000 yet get separate ranks, 2 and 3, with cat, who got there
  // first, ahead. On the lower board ann goes from 125 to 80, ignoring the 130 between.
  std::vector<Case> cases{
      {"asteroidTopScore",
       {{"ann", 500}, {"ben", 9000}, {"cat", 700}, {"ann", 400}, {"cat", 7000}, {"dan", 7000}, {"ben", 5000'000'000'000}},
       {"ben:1:5000000000000", "cat:2:7000", "dan:3:7000", "ann:4:500"}},
      {"asteroidLevel4",
       {{"ann", 125}, {"ben", 90}, {"ann", 130}, {"cat", 100}, {"ben", 95}, {"ann", 80}},
       {"ann:1:80", "ben:2:90", "cat:3:100"}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.board);
    others(c.board, c.writes);
    LeaderboardReply r = LocalService(file, "ann", gameBoards()).entries(c.board, 10, LeaderboardStart::FromTop);
    EXPECT_TRUE(r.hasList);
    EXPECT_EQ(handles(r), c.ranking);
  }
  LocalService ann(file, "ann", gameBoards());
  // ann's best here is 80 and lower wins, so 81 changes nothing while 79 replaces it.
  EXPECT_FALSE(ann.writeEntry("asteroidLevel4", 81).updated);
  EXPECT_TRUE(ann.writeEntry("asteroidLevel4", 79).updated);
  EXPECT_EQ(handles(ann.entries("asteroidLevel4", 2, LeaderboardStart::FromTop)),
            (std::vector<std::string>{"ann:1:79", "ben:2:90"}));
}

TEST_F(ServiceTest, CentredQueryAroundTheUserOrNoList) {
  others("asteroidTopScore", {{"a", 900}, {"b", 800}, {"c", 700}, {"d", 600}, {"e", 500}, {"f", 400}});
  struct Case {
    const char* who;
    int count;
    bool hasList;
    std::vector<std::string> entries;
  };
  // d with a count of 3 gets one neighbour on each side. At the ends the window slides instead of
  // shrinking: a, in first place, gets ranks 1 to 3, and f, in last place, gets 2 to 6. A user
  // without a score gets no list, which is not an error.
  for (const Case& c : {Case{"c", 1, true, {"c:3:700"}}, Case{"d", 3, true, {"c:3:700", "d:4:600", "e:5:500"}},
                        Case{"a", 3, true, {"a:1:900", "b:2:800", "c:3:700"}},
                        Case{"f", 5, true, {"b:2:800", "c:3:700", "d:4:600", "e:5:500", "f:6:400"}},
                        Case{"newcomer", 1, false, {}}}) {
    SCOPED_TRACE(c.who);
    LeaderboardReply r = LocalService(file, c.who, gameBoards()).entries("asteroidTopScore", c.count, LeaderboardStart::CentredOnUser);
    EXPECT_FALSE(r.isError);
    EXPECT_EQ(r.hasList, c.hasList);
    EXPECT_EQ(handles(r), c.entries);
  }
  LeaderboardReply empty = LocalService(file, "a", gameBoards()).entries("asteroidLevel1", 5, LeaderboardStart::FromTop);
  EXPECT_TRUE(empty.hasList) << "an empty board from the top is an empty list";
  EXPECT_TRUE(empty.entries.empty());
}

TEST_F(ServiceTest, AchievementsUnlockOnceAndListInUnlockOrder) {
  OnlineService& s = signIn("alice");
  // The repeated name must neither appear twice nor move behind the second one.
  for (const char* name : {"earth_voidtrek", "iss_4gears", "earth_voidtrek"}) s.unlockAchievement(name);
  ServiceReply noName;
  s.unlockAchievement("", [&](const ServiceReply& r) { noName = r; });
  AchievementsReply progress;
  s.getAllAchievementProgress([&](const AchievementsReply& r) { progress = r; });
  frames(1);
  EXPECT_TRUE(noName.isError);
  EXPECT_EQ(progress.unlocked, (std::vector<std::string>{"earth_voidtrek", "iss_4gears"}));
  EXPECT_TRUE(LocalService(file, "bob", gameBoards()).achievementProgress().unlocked.empty()) << "per user";
}

TEST_F(ServiceTest, InjectedErrorsAndLostRequestsDoNothing) {
  std::string error;
  auto faults = ServiceFaults::parse("error=write+user,missing=entries", error);
  ASSERT_TRUE(faults) << error;
  OnlineService& s = signIn("alice", *faults);
  UserReply user;
  WriteReply write;
  int entriesReplies = 0;
  s.getLoggedInUser([&](const UserReply& r) { user = r; });
  s.writeEntry("asteroidTopScore", 100, [&](const WriteReply& r) { write = r; });
  s.getEntries("asteroidTopScore", 5, LeaderboardStart::FromTop, [&](const LeaderboardReply&) { ++entriesReplies; });
  // Without latency one frame would be enough for replies, so a count still at zero after five
  // means the request was lost, not late.
  frames(5);
  EXPECT_TRUE(user.isError);
  EXPECT_TRUE(user.handle.empty());
  EXPECT_TRUE(write.isError);
  EXPECT_EQ(entriesReplies, 0);
  EXPECT_EQ(s.pendingReplies(), 0u);
  EXPECT_TRUE(logged("error reply to the user request"));
  // Reads the file through a separate service, which the injected faults do not touch.
  EXPECT_TRUE(LocalService(file, "alice", gameBoards()).entries("asteroidTopScore", 5, LeaderboardStart::FromTop).entries.empty())
      << "a failed write is not carried out";

  // With the faults cleared, the error below comes from the unknown board name itself.
  s.setFaults({});
  LeaderboardReply unknown;
  s.getEntries("noSuchBoard", 5, LeaderboardStart::FromTop, [&](const LeaderboardReply& r) { unknown = r; });
  frames(1);
  EXPECT_TRUE(unknown.isError);
  EXPECT_FALSE(unknown.hasList);
}

TEST_F(ServiceTest, DamagedServiceFileIsSetAsideAndTheServiceGoesOn) {
  { std::ofstream(file) << std::string(3000, '#'); }
  // The file now holds 3000 '#' characters, which is not a SQLite database. Opening it must log
  // the move and leave a service that can still write.
  LocalService s(file, "alice", gameBoards());
  EXPECT_TRUE(logged("moved aside"));
  EXPECT_FALSE(s.loggedInUser().isError);
  EXPECT_TRUE(s.writeEntry("asteroidTopScore", 5).updated);
}

TEST(ServiceFaultsParse, Table) {
  struct Case {
    const char* text;
    bool ok;
    int latency;
    bool userError, writeLost;
  };
  // Rejected texts include a negative latency, trailing characters after a number, an unknown
  // request name, an unknown setting and a setting without a value. For these only the error text
  // is checked, so their remaining columns are placeholders.
  for (const Case& c : {Case{"", true, 0, false, false}, Case{"latency=30", true, 30, false, false},
                        Case{"error=all,missing=write", true, 0, true, true}, Case{"error=user", true, 0, true, false},
                        Case{"latency=-1", false, 0, false, false}, Case{"latency=3x", false, 0, false, false},
                        Case{"error=users", false, 0, false, false}, Case{"bogus=1", false, 0, false, false},
                        Case{"error", false, 0, false, false}}) {
    SCOPED_TRACE(c.text);
    std::string error;
    auto f = ServiceFaults::parse(c.text, error);
    ASSERT_EQ(f.has_value(), c.ok);
    if (!f) {
      EXPECT_FALSE(error.empty());
      continue;
    }
    EXPECT_EQ(f->latencyFrames, c.latency);
    EXPECT_EQ(f->failsWithError(ServiceRequest::User), c.userError);
    EXPECT_EQ(f->loses(ServiceRequest::Write), c.writeLost);
  }
}

TEST(BoardRulesParse, PrefixesExactNamesAndMalformedLines) {
  Log::setEcho(false);
  // The log searches below start at 0, so older messages must go first.
  Log::clear();
  BoardRules r = BoardRules::parse("# comment\nasteroidTopScore higher\nasteroidLevel* lower\nlevelX lower extra\n"
                                   "broken\nasteroidLevelSpecial higher  # exact beats prefix\n",
                                   "rules.txt");
  EXPECT_EQ(r.size(), 3u);
  EXPECT_EQ(r.order("asteroidTopScore"), BoardOrder::Higher);
  EXPECT_EQ(r.order("asteroidLevel12"), BoardOrder::Lower);
  EXPECT_EQ(r.order("asteroidLevelSpecial"), BoardOrder::Higher);
  // The bare prefix matches nothing: the star stands for at least one more character.
  EXPECT_EQ(r.order("asteroidLevel"), std::nullopt);
  EXPECT_EQ(r.order("levelX"), std::nullopt);
  EXPECT_GE(Log::findSince(0, "rules.txt:4:"), 0);
  EXPECT_GE(Log::findSince(0, "rules.txt:5:"), 0);
  EXPECT_TRUE(BoardRules::load().order("asteroidLevel3").has_value()) << "the game's rules resource";
}

}  // namespace
}  // namespace vt
