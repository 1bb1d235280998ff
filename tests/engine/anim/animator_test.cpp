// Animator playback: normalised time forwards and backwards, triggers, interpolation, fades and layers.
#include <gmock/gmock.h>

#include "engine/anim/Animator.h"
#include "tests/support/World.h"

namespace vt {
namespace {

// Builds a "model" with one child, "door", that the clips move by name. The slide clip covers 1
// unit in 1 s, so at normal speed the seconds played, the normalised time and the door's x are the
// same number until the end.
class AnimatorTest : public test::WorldTest {
 protected:
  AnimatorTest() {
    root = world.createObject("model");
    door = world.createObject("door", root);
  }
  // A 1 s clip moving "door" from x = 0 to x = 1.
  static ClipPtr slide(bool loop = false, Interpolation i = Interpolation::Linear) {
    auto c = std::make_shared<AnimationClip>("slide", 0, loop);
    c->position("door", {{0, {0, 0, 0}}, {1, {1, 0, 0}}}, i);
    return c;
  }
  Animator* withController(const std::shared_ptr<AnimatorController>& c) {
    auto* a = root->addComponent<Animator>();
    a->setController(c);
    return a;
  }
  float doorX() const { return door->localPosition().x; }
  Object* root;
  Object* door;
};

TEST_F(AnimatorTest, NormalisedTimePassesOneAfterTheEndAndTheLastPoseHolds) {
  auto c = std::make_shared<AnimatorController>();
  c->addLayer("base").state("idle").state("open", slide());
  Animator* a = withController(c);
  // The arguments are state, layer and normalised start time. Without this call the layer would
  // stay in "idle", its first state.
  a->play("open", 0, 0);
  host.seconds(0.5);
  EXPECT_NEAR(a->normalizedTime(0), 0.5f, 1e-3f);
  EXPECT_NEAR(doorX(), 0.5f, 1e-3f);
  host.seconds(1.0);
  // 0.5 s and 1.0 s make 1.5: the time runs on past the end of a clip that doesn't loop, while the
  // pose stays at the last key.
  EXPECT_GT(a->normalizedTime(0), 1.4f);
  EXPECT_NEAR(doorX(), 1.0f, 1e-5f);
}

TEST_F(AnimatorTest, NegativeSpeedParameterPlaysBackwardsFromTheGivenTimeAndReadsBelowZero) {
  auto c = std::make_shared<AnimatorController>();
  c->addFloat("direction", 1);
  c->addLayer("base");
  auto doors = c->addLayer("doors");
  // The state's speed of 1 is multiplied by the "direction" parameter, so setting that to -1 plays
  // the same clip backwards.
  doors.state("closed").state("doorOpen", slide(), 1, "direction");
  Animator* a = withController(c);
  EXPECT_EQ(a->layerIndex("doors"), doors.index());

  a->setFloat("direction", 1);
  a->play("doorOpen", 1, 0);
  host.seconds(0.6);
  // Reversed mid-way, from where it stands, as a door button pressed twice does.
  float from = a->normalizedTime(1);
  a->setFloat("direction", -1);
  // Passing the current time as the start keeps the door from jumping: from 0.6, 0.3 s backwards
  // gives 0.3.
  a->play("doorOpen", 1, from);
  host.seconds(0.3);
  EXPECT_NEAR(a->normalizedTime(1), 0.3f, 1e-3f);
  EXPECT_NEAR(doorX(), 0.3f, 1e-3f);
  host.seconds(0.6);
  // Another 0.6 s takes the time from 0.3 to -0.3, while the pose stops at the first key.
  EXPECT_LT(a->normalizedTime(1), 0.0f);
  EXPECT_NEAR(doorX(), 0.0f, 1e-5f);
  EXPECT_EQ(a->normalizedTime(0), 0.0f) << "the base layer has no state and keeps no time";
}

TEST_F(AnimatorTest, LoopingStateWrapsItsPoseWhileTimeKeepsCounting) {
  auto c = std::make_shared<AnimatorController>();
  c->addLayer("base").state("spin", slide(true));
  Animator* a = withController(c);
  // No play() is needed, as the layer's first state starts by itself. The time reads 1.25, and the
  // pose comes from its fraction, 0.25.
  host.seconds(1.25);
  EXPECT_NEAR(a->normalizedTime(0), 1.25f, 1e-3f);
  EXPECT_NEAR(doorX(), 0.25f, 1e-3f);
}

TEST_F(AnimatorTest, KeysBlendLinearlySmoothlyOrInSteps) {
  struct Case {
    Interpolation interp;
    float atQuarter;
  } cases[] = {{Interpolation::Linear, 0.25f}, {Interpolation::Smooth, 0.15625f}, {Interpolation::Step, 0.0f}};
  // Smooth is 3t² - 2t³: at 0.25 that is 0.1875 - 0.03125 = 0.15625. Step keeps the earlier key's
  // value until the next key.
  for (const Case& k : cases) {
    auto clip = slide(false, k.interp);
    EXPECT_NEAR(AnimationClip::sampleVec(clip->tracks()[0], 0.25f).x, k.atQuarter, 1e-5f) << static_cast<int>(k.interp);
  }
  auto turn = std::make_shared<AnimationClip>("turn");
  // Halfway between these keys is 135 degrees. The shortest way from 0 to 270 runs through -90 and
  // would be at -45 there.
  turn->rotationEuler("", {{0, {0, 0, 0}}, {1, {0, 270, 0}}});
  // Euler keys turn the long way when asked to, which a quaternion blend would not.
  EXPECT_NEAR(math::angle(AnimationClip::sampleRotation(turn->tracks()[0], 0.5f), math::euler(0, 135, 0)), 0.0f, 0.1f);
}

TEST_F(AnimatorTest, TriggerFiresItsTransitionOnceAndIsConsumed) {
  auto c = std::make_shared<AnimatorController>();
  c->addTrigger("grab").addTrigger("release");
  auto l = c->addLayer("hands");
  l.state("idle").state("grabbing", slide());
  l.transition("idle", "grabbing").onTrigger("grab");
  l.transition("grabbing", "idle").onTrigger("release");
  Animator* a = withController(c);

  a->setTrigger("grab");
  EXPECT_TRUE(a->isTriggerSet("grab"));
  frames(1);
  EXPECT_TRUE(a->isInState(0, "grabbing"));
  EXPECT_FALSE(a->isTriggerSet("grab")) << "consumed by the transition it fired";

  // Set while no transition can use it: it waits...
  a->setTrigger("grab");
  // In "grabbing" the only way out needs "release", so "grab" stays set however many frames pass.
  frames(3);
  EXPECT_TRUE(a->isTriggerSet("grab"));
  // ...and fires as soon as one can, unless it was reset first.
  a->resetTrigger("grab");
  a->setTrigger("release");
  // The first frame returns to "idle". In the second, a "grab" still set would lead straight back
  // to "grabbing", so staying in "idle" shows that the reset worked.
  frames(2);
  EXPECT_TRUE(a->isInState(0, "idle"));
  EXPECT_FALSE(a->isTriggerSet("grab"));
  EXPECT_FALSE(a->isTriggerSet("release"));

  a->setTrigger("nonsense");
  EXPECT_TRUE(logged("no trigger parameter \"nonsense\""));
}

TEST_F(AnimatorTest, ExitTimeAndAnyStateTransitionsAndCrossFadeBlend) {
  auto hold = std::make_shared<AnimationClip>("hold");
  // With a single key the track gives x = 2 at any time, a fixed target for the fade.
  hold->position("door", {{0, {2, 0, 0}}});
  auto c = std::make_shared<AnimatorController>();
  c->addTrigger("push");
  auto l = c->addLayer("arm");
  l.state("rest", nullptr).state("push", slide()).state("hold", hold);
  l.anyTransition("push").onTrigger("push");
  // The exit time is normalised and the fade is in seconds: it starts after one full pass of
  // "push", 60 frames, and lasts 30 more.
  l.transition("push", "hold").atExitTime(1.0f).duration(0.5f);
  Animator* a = withController(c);
  a->setTrigger("push");
  frames(1);
  EXPECT_TRUE(a->isInState(0, "push"));
  // The cap of 120 frames ends the wait if the transition never starts, and the count check then
  // fails.
  int waited = 0;
  while (!a->isInTransition(0) && waited < 120) frames(1), ++waited;
  EXPECT_NEAR(waited, 60, 1) << "leaves when \"push\" has played through";
  frames(15);
  // A quarter second into the half-second fade from the end of "push" (x = 1) into "hold" (x = 2).
  EXPECT_NEAR(doorX(), 1.5f, 0.01f);
  host.seconds(0.5);
  EXPECT_TRUE(a->isInState(0, "hold"));
  EXPECT_NEAR(doorX(), 2.0f, 1e-5f);
}

TEST_F(AnimatorTest, HigherLayerOverridesByItsWeightAndCopiesPlayOnTheirOwnObjects) {
  auto high = std::make_shared<AnimationClip>("high");
  high->position("door", {{0, {4, 0, 0}}});
  auto c = std::make_shared<AnimatorController>();
  c->addLayer("base").state("open", slide());
  c->addLayer("over").state("high", high).weight(0.5f);
  Animator* a = withController(c);
  host.seconds(0.5);
  // The upper layer at weight 0.5 mixes its 4 with the base's 0.5, giving 2.25.
  EXPECT_NEAR(doorX(), (0.5f + 4.0f) / 2, 1e-2f);
  a->setLayerWeight(1, 0);
  frames(1);
  // At weight 0 only the base layer shows, and it has moved on by the one frame just run, 1/60 s.
  EXPECT_NEAR(doorX(), 0.5f + 1.0f / 60, 1e-2f);

  Object* copy = world.instantiate(root);
  frames(1);
  EXPECT_NE(copy->find("door")->localPosition().x, 0.0f) << "the copy animates its own door";
  EXPECT_NE(copy->getComponent<Animator>()->controller(), nullptr);
}

TEST_F(AnimatorTest, MissingStatesAndChildrenAreLoggedNotFatal) {
  auto c = std::make_shared<AnimatorController>();
  auto clip = std::make_shared<AnimationClip>("lost");
  clip->position("nowhere", {{0, {1, 1, 1}}});
  c->addLayer("base").state("lost", clip);
  Animator* a = withController(c);
  a->play("noSuchState", 0, 0);
  frames(2);
  EXPECT_TRUE(logged("no state \"noSuchState\""));
  EXPECT_TRUE(logged("no child \"nowhere\""));
  // The failed play() leaves the layer in the state it was in, and a clip with a missing target
  // still plays.
  EXPECT_TRUE(a->isInState(0, "lost"));
}

}  // namespace
}  // namespace vt
