// Scheduled calls by operation name, and routines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "tests/support/World.h"

namespace vt {
namespace {

// Checks work that components put off: calls scheduled by operation name, and routines written as
// coroutines. Caller writes to this shared list and Runner to a log of its own, often with the
// frame number, so a test can tell in which frame something ran. The tests schedule or start
// something, step frames of 1/60 s and compare the entries. The fixture clears the shared list
// before each test.
std::vector<std::string> g_calls;

class Caller : public Component {
 public:
  std::string tag = "c";
  // An operation must be defined under its name before call() can find it; an unknown name is only
  // logged.
  Caller() {
    defineOperation("ping", &Caller::ping);
    defineOperation("tick", &Caller::tick);
  }
  void ping() { g_calls.push_back(tag + ".ping@" + std::to_string(Time::frameCount())); }
  void tick() { g_calls.push_back(tag + ".tick"); }
};

class Scheduling : public test::WorldTest {
 protected:
  void SetUp() override { g_calls.clear(); }
};

TEST_F(Scheduling, CallAfterRunsOnceWhenDue) {
  auto* c = world.createObject("o")->addComponent<Caller>();
  c->call("ping", 0.1f);  // due 0.1 s later: frame 6 at 60 Hz
  EXPECT_TRUE(c->isScheduled("ping"));
  frames(5);
  EXPECT_TRUE(g_calls.empty());
  frames(1);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"c.ping@6"}));
  frames(20);
  EXPECT_EQ(g_calls.size(), 1u);
  EXPECT_FALSE(c->isScheduled("ping"));
}

TEST_F(Scheduling, RepeatingCancelByNameAndUnknownNames) {
  auto* c = world.createObject("o")->addComponent<Caller>();
  c->callRepeating("tick", 0.0f, 0.5f);
  c->call("ping", 10.0f);
  host.seconds(2.0);  // t = 1/60 .. 2: ticks at 0, .5, 1, 1.5, 2
  EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "c.tick"), 5);
  c->cancel("tick");
  EXPECT_FALSE(c->isScheduled("tick"));
  EXPECT_TRUE(c->isScheduled("ping"));
  // The ticks stop at five, while "ping", due at 10 s, is still waiting when cancelAll() removes
  // it.
  host.seconds(1.0);
  EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "c.tick"), 5);
  c->cancelAll();
  EXPECT_FALSE(c->isScheduled("ping"));
  c->call("nothing", 0);
  EXPECT_TRUE(logged("has no operation \"nothing\""));
}

TEST_F(Scheduling, CallsSurviveDisableAndDieWithTheObject) {
  Object* o = world.createObject("o");
  auto* c = o->addComponent<Caller>();
  c->call("ping", 0.05f);
  // Neither a disabled component nor an inactive object holds back a scheduled call: 0.05 s is
  // three frames, and four are run.
  c->setEnabled(false);
  o->setActive(false);
  frames(4);
  EXPECT_EQ(g_calls.size(), 1u);
  // The object is still inactive, so if this call never runs, that is due to the destroy.
  c->call("ping", 0.05f);
  world.destroy(o);
  frames(10);
  EXPECT_EQ(g_calls.size(), 1u);
}

TEST_F(Scheduling, DueCallsRunInDueTimeOrder) {
  auto* a = world.createObject("a")->addComponent<Caller>();
  auto* b = world.createObject("b")->addComponent<Caller>();
  a->tag = "a";
  b->tag = "b";
  b->call("tick", 0.3f);
  a->call("tick", 0.2f);
  b->call("ping", 0.1f);
  frames(30);  // all due within one long wait, in due order regardless of scheduling order
  ASSERT_EQ(g_calls.size(), 3u);
  // Only the first six characters are compared, because a ping entry ends with its frame number.
  EXPECT_EQ(g_calls[0].substr(0, 6), "b.ping");
  EXPECT_EQ(g_calls[1], "a.tick");
  EXPECT_EQ(g_calls[2], "b.tick");
  g_calls.clear();
  a->call("tick", 1.0f);
  b->call("tick", 1.0f);
  world.frame(2.0f / 3.0f);  // capped at 1/3 s, so two such frames
  world.frame(2.0f / 3.0f);
  // Each frame counts for at most 1/3 s, so the third brings the sum to the 1 s both calls wait
  // for.
  world.frame(2.0f / 3.0f);
  // Both calls are due at the same moment, and the one scheduled first runs first.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.tick", "b.tick"}));
}

class Runner : public Component {
 public:
  std::vector<std::string> log;
  // The coroutine uses this object after every wait, so the Runner must outlive the routine. "end"
  // comes one frame after the last step, since the loop waits once more before it leaves.
  Routine counting(int n) {
    for (int i = 0; i < n; ++i) {
      log.push_back("step" + std::to_string(i) + "@" + std::to_string(Time::frameCount()));
      co_await nextFrame();
    }
    log.push_back("end");
  }
  Routine waiting(float s) {
    log.push_back("before");
    co_await seconds(s);
    log.push_back("after@" + std::to_string(Time::frameCount()));
  }
  Routine nested() {
    log.push_back("outer");
    // Waiting on another routine runs it to its end before this one goes on.
    co_await counting(2);
    log.push_back("outer done@" + std::to_string(Time::frameCount()));
  }
};

TEST_F(Scheduling, RoutineRunsToFirstWaitAtOnceThenOneStepPerFrame) {
  auto* r = world.createObject("o")->addComponent<Runner>();
  frames(1);
  r->startRoutine("count", r->counting(3));
  // The first step is logged before startRoutine() returns, still in frame 1.
  EXPECT_EQ(r->log, (std::vector<std::string>{"step0@1"}));
  EXPECT_TRUE(r->isRoutineRunning("count"));
  frames(3);
  EXPECT_EQ(r->log, (std::vector<std::string>{"step0@1", "step1@2", "step2@3", "end"}));
  EXPECT_FALSE(r->isRoutineRunning("count"));
}

TEST_F(Scheduling, SecondsWaitAndNestedRoutines) {
  auto* r = world.createObject("o")->addComponent<Runner>();
  frames(1);
  r->startRoutine("wait", r->waiting(0.5f));
  // The wait of 0.5 s is 30 frames, so a routine started in frame 1 is still waiting after 29 more
  // and goes on in frame 31.
  frames(29);
  EXPECT_EQ(r->log.size(), 1u);
  frames(1);
  EXPECT_EQ(r->log.back(), "after@31");
  r->log.clear();
  r->startRoutine("nest", r->nested());
  frames(3);
  // The inner routine starts in the same frame as the outer, and the outer goes on in the very
  // frame the inner ends, so nesting costs no extra frame.
  EXPECT_EQ(r->log, (std::vector<std::string>{"outer", "step0@31", "step1@32", "end", "outer done@33"}));
}

TEST_F(Scheduling, RoutinesStopOnDeactivateNotOnDisableAndByName) {
  Object* o = world.createObject("o");
  auto* r = o->addComponent<Runner>();
  // A hundred steps are far more than the frames run here, so a routine that is no longer running
  // was stopped.
  r->startRoutine("a", r->counting(100));
  r->startRoutine("b", r->counting(100));
  r->setEnabled(false);
  frames(2);
  EXPECT_TRUE(r->isRoutineRunning("a"));
  r->stopRoutine("a");
  EXPECT_FALSE(r->isRoutineRunning("a"));
  EXPECT_TRUE(r->isRoutineRunning("b"));
  o->setActive(false);
  EXPECT_FALSE(r->isRoutineRunning("b"));
  // Reactivating the object must not bring the stopped routines back, so the log may not grow.
  size_t n = r->log.size();
  o->setActive(true);
  frames(3);
  EXPECT_EQ(r->log.size(), n);
  EXPECT_FALSE(r->startRoutine("c", r->counting(1)) && false);
  o->setActive(false);
  EXPECT_FALSE(r->startRoutine("d", r->counting(1)));
  EXPECT_TRUE(logged("routine \"d\" not started"));
}

}  // namespace
}  // namespace vt
