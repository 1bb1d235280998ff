// The astronaut's arms: hips pinned, hands pulled to their targets with the pull fading in at 2x and out at 4x the
// frame time, let go below 0.05, and the controller hand following the controller only with a headset.
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/HumanoidRig.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/Time.h"
#include "game/player/astronaughtIK.h"
#include "tests/game/body/BodyFixture.h"

namespace game::test {
namespace {

// Builds a bare skeleton with a leaning animation under the player body. Tests set the wishes on
// playerControl, run frames, and read the weights and targets from astronaughtIK and the resulting
// bones from the rig.
class IKTest : public BodyFixture {
 protected:
  IKTest() {
    vt::Object* model = world.createObject("astronaut", player);
    vt::Object* armature = world.createObject("Armature", model);
    armature->setLocalEulerAngles({-90, 0, 0});
    hips = vt::buildHumanoidSkeleton(armature);
    // The animation leans the hips; the IK pass must put them back.
    auto c = std::make_shared<vt::AnimatorController>();
    // A single key in a looping clip holds one constant pose, so any change in the hips comes from
    // the IK pass and not from the animation.
    auto lean = std::make_shared<vt::AnimationClip>("lean", 1.0f, true);
    lean->position("Armature/Hips", {{0, {0, 0.2f, 0}}}).rotationEuler("Armature/Hips", {{0, {10, 20, 0}}});
    c->addLayer("body").state("lean", lean).ikPass();
    model->addComponent<vt::Animator>(c);
    rig = model->addComponent<vt::HumanoidRig>();
    // The names matter: the component finds its hand targets by itself, so they exist before it
    // runs its first frame.
    handTargets[0] = world.createObject("handIKTarget_left");
    handTargets[1] = world.createObject("handIKTarget_right");
    ik = model->addComponent<astronaughtIK>();
    frames(1);
    // Switched on after a first frame in which the component finds its parts.
    ik->IKEnabled = true;
    frames(1);
    handle = world.createObject("handle");
    // About 0.38 from the shoulder, close enough for the hand to arrive. A handle out of reach
    // would fail the distance check however large the weight is.
    handle->setPosition(rig->bone("UpperArm.R")->position() + vt::Vec3(0.1f, -0.1f, 0.35f));
  }
  // Changes the player's state alone. The IK component picks it up in the next frame.
  void reach(const char* hand) {
    control->activeGrabHand = hand;
    control->grabTarget = handle;
    control->enableHandToTarget = true;
  }
  float dt() const { return world.timeState().deltaTime; }

  vt::Object* hips = nullptr;
  vt::Object* handle = nullptr;
  vt::Object* handTargets[2] = {};
  vt::HumanoidRig* rig = nullptr;
  astronaughtIK* ik = nullptr;
};

TEST_F(IKTest, firstFrameFindsItsPartsAndTheHipsArePinnedUpright) {
  EXPECT_EQ(ik->playerControl.get(), control);
  EXPECT_EQ(ik->astroHips.get(), hips);
  EXPECT_EQ(ik->handTarget_left.get(), handTargets[0]);
  EXPECT_EQ(ik->handTarget_right.get(), handTargets[1]);
  // Exact equality is intended: the hips are set to the origin, not blended towards it from the
  // animated 0.2.
  EXPECT_EQ(hips->localPosition(), vt::Vec3(0));
  EXPECT_LT(vt::math::angle(hips->rotation(), player->rotation()), 0.01f) << "armature and hips turns cancel";

  ik->IKEnabled = false;
  frames(1);
  EXPECT_NEAR(hips->localPosition().y, 0.2f, 1e-5f) << "before the level is set up the animation has its way";
}

TEST_F(IKTest, reachingHandFadesInAtTwiceAndOutAtFourTimesTheFrameTimeThenLetsGo) {
  reach("right");
  float w = 0;
  for (int f = 0; f < 120; ++f) {
    frames(1);
    // The same recurrence as in the component, using the frame time just run. At 60 frames a
    // second the weight goes 0.033, 0.066 and so on, reaching about 0.98 after 120 frames.
    w = vt::math::lerp(w, 1.0f, 2 * dt());
    ASSERT_NEAR(ik->rightIKWeight, w, 1e-5f) << "frame " << f;
  }
  EXPECT_GT(w, 0.95f);
  EXPECT_LT(glm::length(rig->bone("Hand.R")->position() - handle->position()), 0.03f) << "the glove is on the handle";
  EXPECT_EQ(ik->leftIKWeight, 0) << "the other hand is free";

  control->enableHandToTarget = false;
  int framesOut = 0;
  // Each frame keeps 14/15 of the weight at 60 frames a second, so from 0.98 it falls below 0.05
  // after about 44. The limit inside the loop ends the test if the target is not dropped.
  while (ik->rightHandTarget) {
    frames(1);
    ++framesOut;
    const float next = vt::math::lerp(w, 0.0f, 4 * dt());
    ASSERT_NEAR(ik->rightIKWeight, next, 1e-5f) << "frame " << framesOut;
    EXPECT_EQ(ik->rightHandTarget.get() == nullptr, next < 0.05f) << "dropped exactly when below 0.05";
    w = next;
    ASSERT_LT(framesOut, 200);
  }
  EXPECT_LT(framesOut, 60) << "about twice as fast as it came in";
  frames(1);  // the dropping pass still pulled faintly
  const vt::Vec3 freeHand = rig->bone("Hand.R")->position();
  frames(3);
  EXPECT_LT(glm::length(rig->bone("Hand.R")->position() - freeHand), 0.02f) << "a dropped target pulls no more";
  // Shows that the hand really left the handle. A hand stuck on it would also pass the check that
  // it stays still.
  EXPECT_GT(glm::length(freeHand - handle->position()), 0.1f);
}

TEST_F(IKTest, thePassThatDropsATargetStillAppliesItsLastFaintPull) {
  ik->rightHandTarget = handle;
  // Chosen just above the limit so that one pass crosses it: at 60 frames a second, 0.052 * 14/15
  // is about 0.0485.
  ik->rightIKWeight = 0.052f;
  // Called directly to get a single pass, so the weights handed to the rig can be read before
  // another pass replaces them.
  ik->onAnimatorIK(0);
  const float last = vt::math::lerp(0.052f, 0.0f, 4 * dt());
  ASSERT_LT(last, 0.05f);
  EXPECT_NEAR(ik->rightIKWeight, last, 1e-6f);
  EXPECT_NEAR(rig->ikPositionWeight(vt::Hand::Right), last, 1e-6f) << "the hand eases off instead of snapping free";
  EXPECT_NEAR(rig->ikRotationWeight(vt::Hand::Right), last, 1e-6f);
  EXPECT_EQ(rig->ikPosition(vt::Hand::Right), handle->position());
  EXPECT_FALSE(ik->rightHandTarget);
}

TEST_F(IKTest, grabHandChoosesWhichHandsReach) {
  struct Case {
    const char* hand;
    bool left, right;
  };
  for (const Case& c : {Case{"right", false, true}, Case{"left", true, false}, Case{"both", true, true},
                        Case{"", false, false}}) {
    // A target from the previous case would fade over many frames and still be set, so both are
    // cleared before each case.
    ik->leftHandTarget.reset();
    ik->rightHandTarget.reset();
    reach(c.hand);
    frames(1);
    EXPECT_EQ(ik->IKTargetLeft, c.left) << c.hand;
    EXPECT_EQ(ik->IKTargetRight, c.right) << c.hand;
    EXPECT_EQ(ik->leftHandTarget.get() == handle, c.left) << c.hand;
    EXPECT_EQ(ik->rightHandTarget.get() == handle, c.right) << c.hand;
  }
}

TEST_F(IKTest, controllerHandFollowsTheControllerPointOnlyWithAHeadset) {
  control->enableHandToController = true;
  for (const char* handed : {"Right", "Left", "none"}) {
    control->playerHanded = handed;
    ik->leftHandTarget.reset();
    ik->rightHandTarget.reset();
    frames(1);
    const bool right = std::string(handed) == "Right";
    EXPECT_EQ(ik->IKTargetRight, right) << handed;
    EXPECT_EQ(ik->IKTargetLeft, !right) << handed << ": anything but Right is the left hand";
    EXPECT_EQ(ik->rightHandTarget.get(), right ? handTargets[1] : nullptr) << handed;
    EXPECT_EQ(ik->leftHandTarget.get(), right ? nullptr : handTargets[0]) << handed;
  }

  useDesktop();
  frames(1);
  // The headset part left the left hand with a target and a weight. Clearing them separates a new
  // pull, which would show within 30 frames, from the old one fading out.
  ik->leftHandTarget.reset();
  ik->leftIKWeight = 0;
  frames(30);
  EXPECT_FALSE(ik->IKTargetLeft);
  EXPECT_FALSE(ik->leftHandTarget);
  EXPECT_EQ(ik->leftIKWeight, 0) << "at a desk the glove keeps its animated pose";
}

TEST_F(IKTest, controllerOverridesTheReachOfTheSameHand) {
  reach("right");
  control->enableHandToController = true;
  control->playerHanded = "Right";
  frames(1);
  // Both wishes name the right hand, and the controller point wins over the handle.
  EXPECT_EQ(ik->rightHandTarget.get(), handTargets[1]);
}

}  // namespace
}  // namespace game::test
