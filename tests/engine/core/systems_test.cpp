// Subsystems made while a stage runs: no stage walks a list that changed under it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/World.h"

namespace vt {
namespace {

std::vector<std::string> g_calls;

class Late : public System {
 public:
  explicit Late(World&) {}
  void animate(float) override { g_calls.push_back("late.animate"); }
  int order() const override { return -50; }  // sorts before the one that makes it
};

// A component whose awake needs a subsystem, as colliders and canvases do.
class NeedsLate : public Component {
 public:
  void awake() override { world().ensureSystem<Late>(); }
};

class Other : public System {
 public:
  explicit Other(World&) {}
  void animate(float) override { g_calls.push_back("other.animate"); }
};

class Maker : public System {
 public:
  explicit Maker(World& w) : world_(w) {}
  int order() const override { return -10; }
  void animate(float) override {
    g_calls.push_back("maker.animate");
    if (!made_) world_.createObject("late")->addComponent<NeedsLate>();
    made_ = true;
  }

 private:
  World& world_;
  bool made_ = false;
};

using Systems = test::WorldTest;

TEST_F(Systems, ASystemMadeDuringAStageJoinsFromTheNextStage) {
  g_calls.clear();
  world.ensureSystem<Maker>();
  world.ensureSystem<Other>();
  frames(1);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"maker.animate", "other.animate"}));
  g_calls.clear();
  frames(1);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"late.animate", "maker.animate", "other.animate"}));
}

}  // namespace
}  // namespace vt
