// Joints: all motions locked weld two bodies at their relative pose of the moment; removing releases them.
#include <gtest/gtest.h>

#include "engine/physics/ConfigurableJoint.h"
#include "tests/engine/physics/PhysicsTest.h"

namespace vt::test {
namespace {

using Joints = PhysicsTest;

Vec3 poseIn(const Object& frame, const Object& o) { return frame.inverseTransformPoint(o.position()); }

TEST_F(Joints, LockedJointWeldsBodiesThatThenMoveAsOne) {
  auto* player = sphereBody("player", {0, 0, 0});
  auto* satellite = sphereBody("satellite", {2, 1, 0}, 0.5f, 3);
  satellite->object()->setRotation(math::angleAxis(40, {0, 0, 1}));
  satellite->setAngularVelocity({0, 0.3f, 0});
  steps(5);  // the satellite has turned and drifted before the grab
  auto* joint = player->object()->addComponent<ConfigurableJoint>();
  joint->anchor = {0.5f, 0, 0};
  joint->lockAll();
  joint->connectedBody = satellite;
  Vec3 offset = poseIn(*player->object(), *satellite->object());
  Quat relative = glm::inverse(player->object()->rotation()) * satellite->object()->rotation();

  // A force on either moves both.
  for (int i = 0; i < 50; ++i) {
    player->addForce({10, 0, 0});
    steps(1);
  }
  for (int i = 0; i < 50; ++i) {
    satellite->addForce({0, 0, -10});
    steps(1);
  }
  EXPECT_GT(satellite->object()->position().x, 2.5f) << "pulled along by the player";
  EXPECT_LT(player->object()->position().z, -0.3f) << "pulled along by the satellite";
  EXPECT_NEAR(glm::length(poseIn(*player->object(), *satellite->object()) - offset), 0, 0.01f);
  EXPECT_LT(math::angle(glm::inverse(player->object()->rotation()) * satellite->object()->rotation(), relative), 0.5f);
  EXPECT_NEAR(glm::length(player->velocity() + glm::cross(player->angularVelocity(), satellite->object()->position() -
                                                                                        player->object()->position()) -
                          satellite->velocity()),
              0, 0.25f)  // the joint's own position correction shows up in the velocities
      << "the satellite moves with the player";

  // Removing the joint releases them: a force on the player no longer reaches the satellite.
  world.destroy(joint);
  steps(1);
  Vec3 satelliteVelocity = satellite->velocity();
  for (int i = 0; i < 20; ++i) {
    player->addForce({0, 30, 0});
    steps(1);
  }
  EXPECT_NEAR(glm::length(satellite->velocity() - satelliteVelocity), 0, 1e-4f);
  EXPECT_GT(player->velocity().y, 1);
}

TEST_F(Joints, AJointWithoutConnectedBodyHoldsTheBodyInPlace) {
  auto* rb = sphereBody("held", {1, 2, 3});
  rb->object()->addComponent<ConfigurableJoint>()->lockAll();
  rb->setVelocity({5, 0, 0});
  steps(30);
  EXPECT_NEAR(glm::length(rb->object()->position() - Vec3(1, 2, 3)), 0, 0.02f);
}

}  // namespace
}  // namespace vt::test
