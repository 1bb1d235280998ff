// Humanoid hand IK: reachable goals are met, weights blend, unreachable goals stretch the arm, the elbow keeps
// its side, and goals set in onAnimatorIK do not build up from frame to frame.
#include <gmock/gmock.h>

#include <functional>

#include "engine/anim/Animator.h"
#include "engine/anim/HumanoidRig.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/TwoBoneIK.h"
#include "tests/support/World.h"

namespace vt {
namespace {

// Sets the right hand's goal in every IK pass, as a game component does.
class Reacher : public Component {
 public:
  // Called in each IK pass while it is set. Empty means no goal is given, and the arm is left to
  // the animation.
  std::function<void(Animator&)> goal;
  int passes = 0;
  void onAnimatorIK(int layer) override {
    ++passes;
    EXPECT_EQ(layer, 0);
    // The test is needed because calling an empty std::function throws.
    if (goal) goal(*object()->getComponent<Animator>());
  }
};

class IKTest : public test::WorldTest {
 protected:
  IKTest() {
    body = world.createObject("astronaut");
    // With the body away from the origin and turned, a mix-up of body and world space shows up as
    // a missed goal.
    body->setPosition({1, 2, 3});
    body->setRotation(math::euler(90, 0, 0));  // lying along the flight direction, as in zero-g
    buildHumanoidSkeleton(body);
    rig = body->addComponent<HumanoidRig>();
    auto c = std::make_shared<AnimatorController>();
    c->addLayer("base").state("idle");
    animator = body->addComponent<Animator>(c);
    reacher = body->addComponent<Reacher>();
    hand = rig->bone("Hand.R");
    shoulder = rig->bone("UpperArm.R");
    elbow = rig->bone("LowerArm.R");
    glove = world.createObject("glove", hand);
    glove->setLocalPosition({0, -0.05f, 0});
    // One frame without a goal puts the arm in its animated pose, which the rest position and bone
    // lengths below are measured from.
    frames(1);
    restHand = hand->position();
    upper = glm::length(elbow->position() - shoulder->position());
    lower = glm::length(hand->position() - elbow->position());
  }
  void reach(Vec3 goal, float weight = 1) {
    // The goal is captured by value because the lambda runs in later frames, after reach() has
    // returned.
    reacher->goal = [goal, weight](Animator& a) {
      a.setIKPosition(Hand::Right, goal);
      a.setIKPositionWeight(Hand::Right, weight);
    };
  }
  // Where the elbow sits off the shoulder-hand line, as a unit direction.
  Vec3 elbowSide() const {
    // Taking away the part of the elbow's offset that lies along the arm's line leaves the part at
    // right angles to it. The arm must be bent: with a straight one nothing is left to normalise.
    Vec3 s = shoulder->position(), n = glm::normalize(hand->position() - s), e = elbow->position() - s;
    return glm::normalize(e - n * glm::dot(e, n));
  }
  Object *body, *hand, *shoulder, *elbow, *glove;
  HumanoidRig* rig;
  Animator* animator;
  Reacher* reacher;
  Vec3 restHand;
  float upper = 0, lower = 0;
};

TEST_F(IKTest, ReachableGoalsAreMetWithinAMillimetreAndBonesKeepTheirLengths) {
  ASSERT_TRUE(rig->hasArms());
  const Vec3 s = shoulder->position();
  // Offsets in the body's own axes, turned into world space. Their lengths run from about 0.25 to
  // 0.5, and each has to be within the arm's reach for the goal to be met.
  const Vec3 offsets[] = {body->transformDirection({0.2f, 0.1f, 0.4f}), body->transformDirection({0.5f, 0, 0}),
                          body->transformDirection({0.05f, -0.2f, 0.15f}), body->transformDirection({0, 0.45f, 0.1f})};
  for (const Vec3& off : offsets) {
    Vec3 goal = s + off;
    reach(goal);
    frames(1);
    EXPECT_LT(glm::length(hand->position() - goal), 1e-3f) << off.x << "," << off.y << "," << off.z;
    // The solver may only turn the bones. Without these two checks a stretched arm could meet the
    // goal too.
    EXPECT_NEAR(glm::length(elbow->position() - shoulder->position()), upper, 1e-4f);
    EXPECT_NEAR(glm::length(hand->position() - elbow->position()), lower, 1e-4f);
    EXPECT_LT(glm::length(glove->position() - hand->transformPoint({0, -0.05f, 0})), 1e-5f) << "things on the hand follow it";
  }
  EXPECT_GT(reacher->passes, 0);
}

TEST_F(IKTest, HalfWeightLandsHalfwayAndHoldsThereFrameAfterFrame) {
  Vec3 goal = shoulder->position() + body->transformDirection({0.3f, 0.2f, 0.3f});
  reach(goal, 0.5f);
  for (int i = 0; i < 30; ++i) {
    frames(1);
    // The hand must be midway between rest and goal in every frame. If a pass started from the
    // last frame's result, the hand would be at 3/4 of the way after two frames and creep on to
    // the goal.
    ASSERT_LT(glm::length(hand->position() - (restHand + goal) * 0.5f), 1e-3f) << "frame " << i;
  }
  // No goal any more: the arm is back in its animated pose at once.
  reacher->goal = nullptr;
  frames(1);
  EXPECT_LT(glm::length(hand->position() - restHand), 1e-5f);
}

TEST_F(IKTest, UnreachableGoalStretchesTheArmStraightTowardIt) {
  Vec3 s = shoulder->position();
  Vec3 goal = s + body->transformDirection({1.5f, 0.3f, 0.8f});
  reach(goal);
  frames(1);
  Vec3 dir = glm::normalize(goal - s);
  // The goal is about 1.7 away, so the hand ends on the line toward it, at the full length of both
  // bones.
  EXPECT_LT(glm::length(hand->position() - (s + dir * (upper + lower))), 1e-3f);
}

TEST_F(IKTest, ElbowKeepsItsSideAsTheGoalSweepsAcrossTheBody) {
  Vec3 s = shoulder->position();
  Vec3 previous(0);
  for (int i = 0; i <= 40; ++i) {
    float t = static_cast<float>(i) / 40.0f;
    reach(s + body->transformDirection({0.35f - 0.5f * t, -0.1f + 0.4f * t, 0.25f}));
    frames(1);
    Vec3 side = elbowSide();
    // The first step has no earlier side to compare with: `previous` is still zero, and the dot
    // product would be 0.
    if (i > 0) {
      // A dot product above 0.9 allows a turn of about 25 degrees per step; a flip to the other
      // side would make it negative.
      ASSERT_GT(glm::dot(side, previous), 0.9f) << "elbow flipped at step " << i;
    }
    previous = side;
  }
}

TEST_F(IKTest, RotationGoalTurnsTheHandByItsWeight) {
  Quat target = body->rotation() * math::euler(0, 0, 90);
  Quat before = hand->rotation();
  reacher->goal = [target](Animator& a) {
    a.setIKRotation(Hand::Right, target);
    a.setIKRotationWeight(Hand::Right, 1);
  };
  frames(1);
  EXPECT_LT(math::angle(hand->rotation(), target), 0.1f);
  reacher->goal = [target](Animator& a) {
    a.setIKRotation(Hand::Right, target);
    a.setIKRotationWeight(Hand::Right, 0.5f);
  };
  frames(1);
  // `before` dates from ahead of the first goal, so half the angle is right only if this pass
  // starts again from the animated pose and not from the full turn of the frame before.
  EXPECT_NEAR(math::angle(hand->rotation(), before), math::angle(before, target) / 2, 0.2f);
}

TEST(TwoBoneSolve, FoldsForGoalsInsideTheInnerReach) {
  // Bones of 0.3 and 0.2 can't bring the end closer to the root than 0.1. The goal at 0.01 lies
  // inside that, so it isn't reached and the end stops at 0.1.
  TwoBoneSolution s = solveTwoBone({0, 0, 0}, 0.3f, 0.2f, {0.01f, 0, 0}, {0, 1, 0});
  EXPECT_FALSE(s.reached);
  EXPECT_NEAR(glm::length(s.elbow), 0.3f, 1e-5f);
  EXPECT_NEAR(glm::length(s.end), 0.1f, 1e-3f);
  EXPECT_GT(s.elbow.y, 0) << "bends toward the pole";
}

}  // namespace
}  // namespace vt
