// The hand poses the body asks of the astronaut's animator: handle grab and release, finger pointing, and the
// controller-holding pose of the hand that holds the controller.
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "tests/game/player/PlayerFixture.h"

namespace game::test {
namespace {

// Gives the body an animator that holds only the trigger names, so the tests can read which pose
// was asked for without playing one. The tests call the control's pose methods and then look at
// which triggers are set. The grab and pointing poses take their hand from the control or from an
// argument, while the controller pose takes it from the input component, which therefore has to be
// set up first.
class PosesTest : public PlayerFixture {
 protected:
  PosesTest() {
    auto c = std::make_shared<vt::AnimatorController>();
    for (const char* side : {"left", "right"})
      for (const char* pose : {"HandGrabHandle", "HandReleaseHandle", "HandFingerPoint", "HandFingerPointEnd",
                               "HandControllerGrab", "HandControllerRelease"})
        c->addTrigger(std::string(side) + pose);
    // The single state has no transition that could use up a trigger, so one that is set stays
    // readable.
    c->addLayer("hands").state("idle");
    anim = world.createObject("astronaut", player)->addComponent<vt::Animator>(c);
    control->astroAnim = anim;
  }
  vt::Animator* anim = nullptr;
};

TEST_F(PosesTest, releaseSwapsTheGrabTriggerForTheReleaseOfThatHand) {
  for (const char* hand : {"left", "right"}) {
    const std::string grab = std::string(hand) + "HandGrabHandle", release = std::string(hand) + "HandReleaseHandle";
    // Starts from the opposite of the expected result, so both checks depend on the release. It
    // changes the triggers even though no grab is active and nothing is welded.
    anim->setTrigger(grab);
    anim->resetTrigger(release);
    control->activeGrabHand = hand;
    control->releaseHandGrab();
    EXPECT_FALSE(anim->isTriggerSet(grab)) << hand;
    EXPECT_TRUE(anim->isTriggerSet(release)) << hand;
  }
  EXPECT_TRUE(logged("resetting leftHandGrabHandle astro animation"));
}

TEST_F(PosesTest, pointFingerStartsAndEndsThePointOfTheNamedHand) {
  control->pointFinger(true, "right");
  EXPECT_TRUE(anim->isTriggerSet("rightHandFingerPoint"));
  EXPECT_FALSE(anim->isTriggerSet("rightHandFingerPointEnd"));
  control->pointFinger(false, "right");
  EXPECT_TRUE(anim->isTriggerSet("rightHandFingerPointEnd"));
  // A name other than "right" selects the left hand; it is not rejected.
  control->pointFinger(true, "anything else");
  EXPECT_TRUE(anim->isTriggerSet("leftHandFingerPoint"));
}

TEST_F(PosesTest, controllerPoseUsesTheHoldingHandAndMovesTheModelToItsAnchor) {
  vt::Object* anchor = world.createObject("RightHandAnchor");
  anchor->setPosition({0.3f, 0, 0});
  vt::Object* model = world.createObject("OVRController");
  model->setLocalPosition({0, 0.1f, 0});
  // The fixture's Init() ran before the anchor and the model existed, so it is run again now that
  // they do.
  uci->Init();
  frames(1);
  ASSERT_EQ(uci->ovrControllerType(), "gearTouchController");
  ASSERT_EQ(uci->handed(), "Right");
  control->grabControllerAnim(true);
  EXPECT_EQ(control->controllerGrabAnim, "rightHandControllerGrab");
  EXPECT_TRUE(anim->isTriggerSet("rightHandControllerGrab"));
  EXPECT_EQ(model->parent(), anchor);
  // The model keeps its local offset under the new parent, so it lands at (0.3, 0.1, 0) in the
  // world.
  EXPECT_EQ(model->localPosition(), vt::Vec3(0, 0.1f, 0));
  EXPECT_TRUE(logged("grab controller anim"));
  control->grabControllerAnim(false);
  EXPECT_FALSE(anim->isTriggerSet("rightHandControllerGrab"));
  EXPECT_TRUE(anim->isTriggerSet("rightHandControllerRelease"));
}

TEST_F(PosesTest, headsetTouchpadHidesTheControllerAndPlaysNoPose) {
  vt::Object* model = world.createObject("OVRController");
  uci->Init();
  uci->allowControllerSwitch = false;
  uci->ovrControllerType("gearHeadMountedControl");
  control->grabControllerAnim(true);
  EXPECT_FALSE(model->activeSelf());
  // The hidden model is parked under the head, and neither hand gets a grab trigger although the
  // pose was asked for.
  EXPECT_EQ(model->parent(), head);
  EXPECT_FALSE(anim->isTriggerSet("leftHandControllerGrab"));
  EXPECT_FALSE(anim->isTriggerSet("rightHandControllerGrab"));
}

}  // namespace
}  // namespace game::test
