// The astronaut in the rig: the suit under "suiteHandler" with the animator states behind every trigger name the
// player body and the hand triggers fire, the hand trigger volumes at the gloves, and the laser pointer parts.
#include <string>

#include "content/rig/Rig.h"
#include "engine/anim/Animator.h"
#include "engine/physics/SphereCollider.h"
#include "game/player/OVRLaserPointer.h"
#include "game/player/astronaughtIK.h"
#include "game/player/handPushTrigger.h"
#include "game/player/playerControl.h"
#include "tests/support/World.h"

namespace game::test {
namespace {

class AstronautTest : public vt::test::WorldTest {
 protected:
  AstronautTest() : rig(content::buildRig(world)) { frames(1); }
  content::Rig rig;
};

TEST_F(AstronautTest, theSuitSitsInThePlayerBodyWithItsTriggersAndTargets) {
  vt::Object* model = world.find("suiteHandler")->child(0);
  ASSERT_TRUE(model);
  auto* anim = model->getComponent<vt::Animator>();
  ASSERT_TRUE(anim);
  EXPECT_EQ(rig.control->astroAnim.get(), anim);
  EXPECT_TRUE(model->getComponent<astronaughtIK>());
  for (int s = 0; s < 2; ++s) {
    vt::Object* t = world.find(s == 0 ? handPushTrigger::kLeftName : handPushTrigger::kRightName);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->parent()->name(), s == 0 ? "Hand.L" : "Hand.R");
    EXPECT_TRUE(t->getComponent<vt::SphereCollider>()->isTrigger);
    EXPECT_TRUE(t->getComponent<handPushTrigger>());
  }
  EXPECT_EQ(world.find("handIKTarget_left")->parent(), rig.leftHand);
  EXPECT_EQ(world.find("handIKTarget_right")->parent(), rig.rightHand);
  EXPECT_TRUE(rig.pointer->getComponent<OVRLaserPointer>());
  EXPECT_EQ(world.find("reticle")->parent(), rig.pointer);
}

TEST_F(AstronautTest, everyTriggerNameHasAStateBehindIt) {
  auto* anim = world.find("astronaut")->getComponent<vt::Animator>();
  struct Case {
    const char* trigger;
    const char* layer;
    const char* state;
    const char* backTrigger;  // fired after it, returns the layer to rest (empty: returns by itself)
    const char* rest;
  };
  const Case cases[] = {
      {"HandGrabHandle", "Glove", "gripHandle", "HandReleaseHandle", "relaxed"},
      {"HandFingerPoint", "Glove", "fingerPoint", "HandFingerPointEnd", "relaxed"},
      {"HandControllerGrab", "Glove", "holdController", "HandControllerRelease", "relaxed"},
      {"HandOut", "Arm", "handOut", "", "armRest"},
  };
  for (const char* side : {"left", "right"})
    for (const Case& c : cases) {
      const int layer = anim->layerIndex(std::string(side) + c.layer);
      ASSERT_GE(layer, 0) << side << c.layer;
      anim->setTrigger(std::string(side) + c.trigger);
      frames(20);
      EXPECT_EQ(anim->currentState(layer), c.state) << side << c.trigger;
      if (*c.backTrigger) anim->setTrigger(std::string(side) + c.backTrigger);
      frames(60);
      EXPECT_EQ(anim->currentState(layer), c.rest) << side << c.trigger;
    }
}

}  // namespace
}  // namespace game::test
