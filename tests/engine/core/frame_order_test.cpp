// The frame loop's order and lifecycle, with the tree changing under the walk.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "tests/support/World.h"

namespace vt {
namespace {

// Records which lifecycle hook runs when, and checks the order World::frame gives them. Each
// Recorder hook appends its tag and name to this shared list, and the tests step frames of a
// chosen length and compare the list or count its entries. Other components probe the clock inside
// the stages or change the object tree in the middle of a walk. The list outlives a single test,
// so the fixture clears it before each one.
std::vector<std::string> g_events;

class Recorder : public Component {
 public:
  // Read when a hook fires, so a tag set after awake leaves "r.awake" in the list.
  std::string tag = "r";
  void awake() override { g_events.push_back(tag + ".awake"); }
  void onEnable() override { g_events.push_back(tag + ".enable"); }
  void start() override { g_events.push_back(tag + ".start"); }
  void update() override { g_events.push_back(tag + ".update"); }
  void fixedUpdate() override { g_events.push_back(tag + ".fixed"); }
  void lateUpdate() override { g_events.push_back(tag + ".late"); }
  void onDisable() override { g_events.push_back(tag + ".disable"); }
  void onDestroy() override { g_events.push_back(tag + ".destroy"); }
};

class FrameOrder : public test::WorldTest {
 protected:
  void SetUp() override { g_events.clear(); }
  // Between beginBuild() and endBuild() the new component's awake is held back, so the tag is in
  // place first. Without the pair, addComponent() on an active object would run awake at once
  // under the default tag.
  Recorder* make(const std::string& tag, Object* parent = nullptr) {
    Object* o = world.createObject(tag, parent);
    world.beginBuild();
    auto* r = o->addComponent<Recorder>();
    r->tag = tag;
    world.endBuild();
    return r;
  }
};

TEST_F(FrameOrder, LifecycleAndStageOrderInOneFrame) {
  make("a");
  make("b");
  // Awake and enable have already run inside make(), object by object, before any frame.
  EXPECT_EQ(g_events, (std::vector<std::string>{"a.awake", "a.enable", "b.awake", "b.enable"}));
  g_events.clear();
  // 0.02 s frame: exactly one fixed step, starts before the first fixedUpdate.
  world.frame(0.02f);
  // A stage runs over both objects, in creation order, before the next stage begins.
  EXPECT_EQ(g_events, (std::vector<std::string>{"a.start", "b.start", "a.fixed", "b.fixed", "a.update", "b.update",
                                                "a.late", "b.late"}));
}

TEST_F(FrameOrder, FixedStepsFollowAccumulatedTimeAndCap) {
  auto* r = make("a");
  (void)r;
  g_events.clear();
  // Half a fixed step: nothing runs yet, but the time is kept, and the second 0.01 s completes one
  // step of 0.02 s.
  world.frame(0.01f);
  EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "a.fixed"), 0);
  world.frame(0.01f);
  EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "a.fixed"), 1);
  g_events.clear();
  world.frame(1.0f);  // capped at 1/3 s: 16 steps owed, at most 8 taken
  EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "a.fixed"), 8);
  EXPECT_FLOAT_EQ(world.timeState().deltaTime, 1.0f / 3.0f);
}

class TimeProbe : public Component {
 public:
  // The value -1 shows that the hook has not run.
  float fixedTime = -1, fixedDt = -1, updateDt = -1;
  void fixedUpdate() override {
    fixedTime = Time::time();
    fixedDt = Time::deltaTime();
  }
  void update() override { updateDt = Time::deltaTime(); }
};

TEST_F(FrameOrder, TimeReadsTheFixedClockInsideFixedUpdate) {
  auto* p = world.createObject("p")->addComponent<TimeProbe>();
  world.frame(0.05f);
  EXPECT_FLOAT_EQ(p->fixedDt, 0.02f);
  // A frame of 0.05 s holds two fixed steps of 0.02 s, with 0.01 s left over. The probe keeps the
  // values of the last step, whose clock reads 0.04 s.
  EXPECT_NEAR(p->fixedTime, 0.04f, 1e-6);
  EXPECT_FLOAT_EQ(p->updateDt, 0.05f);
  // A capture rate of 25 fixes the frame at 1/25 = 0.04 s, whatever length is passed to frame().
  world.timeState().captureFramerate = 25;
  world.frame(0.5f);
  EXPECT_FLOAT_EQ(p->updateDt, 0.04f);
}

// A component that changes the tree from inside its update.
class Mutator : public Component {
 public:
  // Handles rather than raw pointers: once the victim is destroyed its Ref reads empty, so the
  // next update skips it.
  Ref<Object> victim, toDeactivate, toReparent, newParent;
  // Keeps the second frame's update from spawning another object.
  bool spawned = false;
  void update() override {
    g_events.push_back("m.update");
    if (victim) world().destroyNow(victim.get());
    if (toDeactivate) toDeactivate->setActive(false);
    if (toReparent) toReparent->setParent(newParent.get());
    if (!spawned) {
      spawned = true;
      auto* r = world().createObject("spawned")->addComponent<Recorder>();
      r->tag = "s";
    }
  }
};

TEST_F(FrameOrder, TreeChangedInsideUpdateIsWalkedSafely) {
  // Created first, so its update runs before those of the objects it changes.
  Object* m = world.createObject("m");
  auto* mut = m->addComponent<Mutator>();
  make("victim");
  make("sleepy");
  make("mover");
  Object* holder = world.createObject("holder");
  mut->victim = world.find("victim");
  mut->toDeactivate = world.find("sleepy");
  mut->toReparent = world.find("mover");
  mut->newParent = holder;
  // So short that two frames don't add up to a fixed step.
  world.frame(0.001f);  // starts, updates
  world.frame(0.001f);
  // The destroyed and the deactivated ones got no update after the mutation; the spawned one waited a frame.
  auto count = [](const std::string& e) { return std::count(g_events.begin(), g_events.end(), e); };
  EXPECT_EQ(count("victim.update"), 0);
  EXPECT_EQ(count("victim.destroy"), 1);
  EXPECT_EQ(count("sleepy.update"), 0);
  EXPECT_EQ(count("sleepy.disable"), 1);
  // One update in each frame: moving under holder during the walk neither skips the object nor
  // visits it twice.
  EXPECT_EQ(count("mover.update"), 2);
  EXPECT_EQ(count("r.awake"), 1);  // its tag was set after awake
  EXPECT_EQ(count("s.start"), 1);
  // Spawned during the first frame, it starts and updates only in the second.
  EXPECT_EQ(count("s.update"), 1);
  EXPECT_EQ(world.find("mover")->parent(), holder);
  EXPECT_EQ(world.find("victim"), nullptr);
}

TEST_F(FrameOrder, DestroyWaitsForTheEndOfTheFrameAndHandlesReadEmpty) {
  auto* r = make("a");
  Ref<Object> obj(r->object());
  Ref<Component> comp(r);
  world.destroy(obj.get());
  // destroy() only marks the object; it stays alive until the frame has run.
  EXPECT_TRUE(obj.alive());
  world.frame(0.01f);
  EXPECT_FALSE(obj.alive());
  EXPECT_FALSE(comp.alive());
  EXPECT_EQ(obj.get(), nullptr);
  EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "a.destroy"), 1);
}

TEST_F(FrameOrder, DeactivationReachesChildrenAndReactivationDoesNotAwakeTwice) {
  auto* parent = make("p");
  make("c", parent->object());
  g_events.clear();
  parent->object()->setActive(false);
  // The parent is told before its child, on the way down and again on reactivation.
  EXPECT_EQ(g_events, (std::vector<std::string>{"p.disable", "c.disable"}));
  g_events.clear();
  parent->object()->setActive(true);
  EXPECT_EQ(g_events, (std::vector<std::string>{"p.enable", "c.enable"}));
}

TEST_F(FrameOrder, AwakeWaitsForActivationAndRunsEvenWhenDisabled) {
  Object* o = world.createObject("late");
  o->setActive(false);
  auto* r = o->addComponent<Recorder>();
  // Awake hasn't run on the inactive object, so the tag is in time without a build block.
  r->tag = "late";
  r->setEnabled(false);
  EXPECT_TRUE(g_events.empty());
  o->setActive(true);
  // No "late.enable": activation brings awake, but a disabled component gets no onEnable.
  EXPECT_EQ(g_events, (std::vector<std::string>{"late.awake"}));
  world.frame(0.01f);
  EXPECT_EQ(g_events.size(), 1u);  // disabled: no start, no update
}

}  // namespace
}  // namespace vt
