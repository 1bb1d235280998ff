// Rigid bodies: drag and the angular clamp per step, gravity, forces and torques, velocities, kinematic
// bodies, move-to-pose, sleep and wake.
#include <gtest/gtest.h>

#include "engine/automation/Script.h"
#include "tests/engine/physics/PhysicsTest.h"

namespace vt::test {
namespace {

using Bodies = PhysicsTest;

// Start velocities and the ones expected one step later. Drag scales velocity by max(0, 1 - drag *
// dt): with drag 10 and dt 0.02 the factor is 0.8, so 4 becomes 3.2. The angular clamp shortens
// the whole vector: {3, 4, 0} has length 5, so a limit of 2 scales it by 0.4 to {1.2, 1.6, 0}.
struct DragCase {
  float drag, angularDrag, maxAngular;
  Vec3 v0, w0;
  Vec3 v1, w1;  // after one step
};

TEST_F(Bodies, DragAndAngularClampApplyEachStep) {
  const DragCase cases[] = {
      {0, 0, 7, {10, 0, 0}, {0, 1, 0}, {10, 0, 0}, {0, 1, 0}},
      {2, 0, 7, {10, 0, 0}, {0, 1, 0}, {9.6f, 0, 0}, {0, 1, 0}},
      {10, 5, 7, {0, 4, 0}, {2, 0, 0}, {0, 3.2f, 0}, {1.8f, 0, 0}},
      {60, 60, 7, {5, 5, 0}, {0, 3, 0}, {0, 0, 0}, {0, 0, 0}},  // 1 - drag * dt below zero: stopped
      {0, 0, 7, {0, 0, 0}, {0, 20, 0}, {0, 0, 0}, {0, 7, 0}},
      {0, 0, 2, {0, 0, 0}, {3, 4, 0}, {0, 0, 0}, {1.2f, 1.6f, 0}},  // clamped along its own direction
      {0, 2, 2, {0, 0, 0}, {0, 0, 1}, {0, 0, 0}, {0, 0, 0.96f}},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const DragCase& c = cases[i];
    auto* rb = sphereBody("b" + std::to_string(i), {i * 10.0f, 0, 0});
    rb->drag = c.drag;
    rb->angularDrag = c.angularDrag;
    rb->maxAngularVelocity = c.maxAngular;
    rb->setVelocity(c.v0);
    rb->setAngularVelocity(c.w0);
    steps(1);
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(rb->velocity()[k], c.v1[k], 1e-5f) << "case " << i << " axis " << k;
      EXPECT_NEAR(rb->angularVelocity()[k], c.w1[k], 1e-5f) << "case " << i << " axis " << k;
    }
    // And again on the next step, from where the first left it.
    float f = std::max(0.0f, 1 - c.drag * kDt);
    // Reading the velocity back, not reusing v1, tests that the factor compounds: with drag 2, 10
    // becomes 9.6 and then 9.216.
    Vec3 before = rb->velocity();
    steps(1);
    EXPECT_NEAR(rb->velocity().x, before.x * f, 1e-5f) << "case " << i;
    EXPECT_NEAR(rb->velocity().y, before.y * f, 1e-5f) << "case " << i;
    rb->object()->setActive(false);  // out of the way of the next case
  }
}

TEST_F(Bodies, GravityIsOffUnlessABodyAsksForIt) {
  auto* floating = sphereBody("floating", {0, 0, 0});
  auto* falling = sphereBody("falling", {10, 0, 0});
  falling->useGravity = true;
  // Fifty steps make one second, so the speed reaches 9.81. The depth bound depends on velocity
  // being updated before position in a step: that order falls about 5.0 m, the opposite one only
  // about 4.81 m.
  steps(50);
  EXPECT_EQ(floating->object()->position(), Vec3(0, 0, 0));
  EXPECT_EQ(floating->velocity(), Vec3(0));
  EXPECT_NEAR(falling->velocity().y, -9.81f, 1e-3f);
  EXPECT_LT(falling->object()->position().y, -4.9f);
}

TEST_F(Bodies, ForcesAndTorquesActForOneStepInTheirAxes) {
  auto* rb = sphereBody("b", {0, 0, 0}, 0.5f, 2);
  rb->addForce({10, 0, 0});  // newtons: dv = F / m * dt
  steps(1);
  EXPECT_NEAR(rb->velocity().x, 0.1f, 1e-6f);
  // No new force is added here, so an unchanged velocity shows that the first force was used up by
  // its own step.
  steps(1);
  EXPECT_NEAR(rb->velocity().x, 0.1f, 1e-6f);
  // An impulse is divided by mass but not multiplied by dt, so 2 / 2 gives 1 m/s. The velocity
  // change on the next line ignores mass too and gives the full 3 m/s.
  rb->addForce({0, 2, 0}, ForceMode::Impulse);
  rb->addForce({0, 0, 3}, ForceMode::VelocityChange);
  steps(1);
  EXPECT_NEAR(rb->velocity().y, 1.0f, 1e-6f);
  EXPECT_NEAR(rb->velocity().z, 3.0f, 1e-6f);

  // Solid sphere, I = 2/5 m r^2 = 0.2: a 1 N m torque for one step adds 0.1 rad/s.
  auto* spinner = sphereBody("spinner", {20, 0, 0}, 0.5f, 2);
  spinner->maxAngularVelocity = 100;
  // Turning the body a quarter turn parts its own z axis from the world's, so a relative torque
  // wrongly applied in world axes would fail the direction check below.
  spinner->object()->setRotation(math::angleAxis(90, {0, 1, 0}));
  spinner->addTorque({0, 1, 0});
  steps(1);
  EXPECT_NEAR(spinner->angularVelocity().y, 0.1f, 1e-5f);
  // The spin left by the first torque would otherwise add to the second and tilt the measured
  // axis.
  spinner->setAngularVelocity(Vec3(0));
  Vec3 bodyForward = spinner->object()->forward();
  spinner->addRelativeTorque({0, 0, 1});
  steps(1);
  Vec3 w = spinner->angularVelocity();
  EXPECT_NEAR(glm::length(w), 0.1f, 1e-5f);
  EXPECT_NEAR(glm::dot(glm::normalize(w), bodyForward), 1.0f, 1e-4f);
}

TEST_F(Bodies, VelocitiesReadBackAtOnceAndMoveTheBody) {
  auto* rb = sphereBody("b", {0, 0, 0});
  rb->setVelocity({1, 2, 3});
  rb->setAngularVelocity({0, 0.5f, 0});
  EXPECT_EQ(rb->velocity(), Vec3(1, 2, 3));
  EXPECT_EQ(rb->angularVelocity(), Vec3(0, 0.5f, 0));
  steps(1);
  EXPECT_NEAR(rb->object()->position().x, 0.02f, 1e-6f);
  EXPECT_NEAR(rb->object()->position().z, 0.06f, 1e-6f);
  // Half a radian per second for 0.02 s is 0.01 rad, about 0.573 degrees.
  EXPECT_NEAR(rb->object()->eulerAngles().y, 0.5f * kDt * math::kRad2Deg, 1e-4f);
  // The exact text needs velocities that a step leaves unchanged, which is why sphereBody sets
  // angularDrag to 0.
  std::string dump = Script::dumpObject(*rb->object());
  EXPECT_NE(dump.find("\"velocity\": [1, 2, 3]"), std::string::npos) << dump;
  EXPECT_NE(dump.find("\"angularVelocity\": [0, 0.5, 0]"), std::string::npos) << dump;
}

TEST_F(Bodies, KinematicBodyIsNeverPushedAndTogglesBothWays) {
  BoxCollider* wall = box("wall", {0, 0, 0}, {1, 4, 4});
  auto* wallBody = wall->object()->addComponent<RigidBody>();
  wallBody->setKinematic(true);
  // The ball starts at x = -3 with radius 0.5 and the wall's face is at -0.5, so they touch when
  // the centre reaches -1. At 6 m/s that takes about 17 of the 60 steps.
  auto throwBall = [&](const char* name) {
    auto* ball = sphereBody(name, {-3, 0, 0});
    ball->setVelocity({6, 0, 0});
    steps(60);
    return ball;
  };
  auto* first = throwBall("first");
  EXPECT_EQ(wall->object()->position(), Vec3(0));
  EXPECT_LT(first->object()->position().x, -0.9f) << "the ball stops at the wall";
  first->object()->setActive(false);

  wallBody->setKinematic(false);
  auto* second = throwBall("second");
  EXPECT_GT(wall->object()->position().x, 0.1f) << "a dynamic wall is pushed";
  EXPECT_GT(wallBody->velocity().x, 0.1f);
  second->object()->setActive(false);

  wallBody->setKinematic(true);
  // The second ball has moved the wall, so the later checks measure from where it stands now and
  // not from the origin.
  Vec3 at = wall->object()->position();
  auto* third = throwBall("third");
  EXPECT_EQ(wall->object()->position(), at) << "kinematic again";
  third->object()->setActive(false);

  // A kinematic body sweeping by movePosition pushes what it meets.
  auto* resting = sphereBody("resting", at + Vec3(1.5f, 0, 0));
  for (int i = 1; i <= 30; ++i) {
    // Moving 0.05 m per step is 2.5 m/s. The sphere's centre starts 1.5 m from the wall's, of
    // which half the wall and the radius take up 1 m, so contact comes after about ten steps and
    // leaves the rest for pushing.
    wallBody->movePosition(at + Vec3(0.05f * i, 0, 0));
    steps(1);
  }
  EXPECT_NEAR(wall->object()->position().x, at.x + 1.5f, 1e-5f);
  EXPECT_GT(resting->velocity().x, 1.0f);
}

TEST_F(Bodies, MoveToPoseTeleportsADynamicBodyAtTheNextStep) {
  auto* rb = sphereBody("b", {0, 0, 0});
  rb->setVelocity({1, 0, 0});
  rb->movePosition({5, 5, 5});
  rb->moveRotation(math::angleAxis(30, {0, 1, 0}));
  EXPECT_EQ(rb->object()->position(), Vec3(0)) << "not before the step";
  steps(1);
  // The teleport keeps the velocity, and the same step then moves the body on: 5 + 1 * 0.02 =
  // 5.02.
  EXPECT_NEAR(glm::length(rb->object()->position() - Vec3(5.02f, 5, 5)), 0, 1e-5f);
  EXPECT_NEAR(math::angle(rb->object()->rotation(), math::angleAxis(30, {0, 1, 0})), 0, 1e-2f);
  // Game code moving the object teleports the body as well.
  rb->object()->setPosition({-3, 0, 0});
  steps(1);
  EXPECT_NEAR(rb->object()->position().x, -2.98f, 1e-5f);
}

TEST_F(Bodies, SleepStopsTheBodyUntilWokenOrPushed) {
  auto* rb = sphereBody("b", {0, 0, 0});
  rb->setVelocity({1, 0, 0});
  steps(1);
  rb->sleep();
  EXPECT_TRUE(rb->isSleeping());
  // Sleeping drops the velocity, so waking does not resume the old motion.
  EXPECT_EQ(rb->velocity(), Vec3(0));
  Vec3 at = rb->object()->position();
  steps(20);
  EXPECT_TRUE(rb->isSleeping());
  EXPECT_EQ(rb->object()->position(), at);
  rb->wakeUp();
  EXPECT_FALSE(rb->isSleeping());
  rb->sleep();
  // These steps pass asleep, so it is the force that wakes the body. 50 N on 1 kg for one step
  // gives 1 m/s.
  steps(2);
  rb->addForce({0, 50, 0});
  steps(1);
  EXPECT_FALSE(rb->isSleeping());
  EXPECT_GT(rb->object()->position().y, at.y);
  // A body left alone below the sleep thresholds falls asleep by itself.
  rb->setVelocity(Vec3(0));
  // Three seconds at rest leave time for the body to fall asleep without a call to sleep().
  steps(150);
  EXPECT_TRUE(rb->isSleeping());
}

}  // namespace
}  // namespace vt::test
