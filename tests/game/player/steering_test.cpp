// The input step: thrust along the body, steered by where the head looks, and the tether.
#include <cmath>

#include "engine/core/Log.h"
#include "tests/game/player/PlayerFixture.h"

namespace game::test {
namespace {

// Checks how the input step turns buttons and head direction into a force and a torque for the
// body. Most tests set the controls, run a frame so that the input is taken in, then call
// inputStep() themselves and read forceToAdd and torqueToAdd before a physics step uses them up.
// The others let time run and measure how the body really moved or turned.
class SteeringTest : public PlayerFixture {};

struct HeadCase {
  vt::Vec3 headEuler;  // local Euler degrees of the head
  bool forward;
  // Negative when the thrust goes backwards.
  float thrustShare;  // of thrustPower along the body's forward axis
  // Shares of maxSpinSpeed from -1 to 1. xSpin comes from the head's yaw and drives the torque
  // about y; ySpin comes from its pitch and drives the torque about x.
  float xSpin, ySpin;
  const char* action;
};

TEST_F(SteeringTest, headTurnSharesThrustWithSteering) {
  // A turn of 50 degrees is the full share, and thrust gets what is left: 25 gives 25 / 50 = 0.5
  // for each. 340 counts as -20, so the spin is -0.4 and the thrust 0.6. Backwards with 10 degrees
  // gives 0.2 and -(1 - 0.2) = -0.8.
  const HeadCase cases[] = {
      {{0, 0, 0}, true, 1, 0, 0, "forward"},
      {{0, 25, 0}, true, 0.5f, 0.5f, 0, "spin"},
      {{0, 50, 0}, true, 0, 1, 0, "spin"},  // the full turn angle: no thrust, full turn
      {{0, 70, 0}, true, 0, 1, 0, "spin"},  // beyond it
      {{0, 340, 0}, true, 0.6f, -0.4f, 0, "spin"},
      {{350, 0, 0}, true, 0.8f, 0, -0.2f, "forward"},  // 350 degrees of pitch is -10
      {{20, 0, 0}, true, 0.6f, 0, 0.4f, "roll"},
      {{0, 10, 0}, false, -0.8f, 0.2f, 0, "back"},
  };
  for (const HeadCase& c : cases) {
    thrust(true, c.forward);
    // Has to come second: both calls set the touchpad axis, and thrusting back needs it left low.
    // In the forward cases the low axis does nothing, because the touchpad is not pressed.
    thrust(false, !c.forward);
    head->setLocalEulerAngles(c.headEuler);
    frames(1);
    control->inputStep();
    const vt::Vec3 expectForce = player->forward() * c.thrustShare * control->thrustPower;
    EXPECT_NEAR(glm::length(control->forceToAdd - expectForce), 0, 1e-3) << c.headEuler.x << "," << c.headEuler.y;
    EXPECT_NEAR(control->xSpinRate, c.xSpin, 1e-4) << c.headEuler.y;
    EXPECT_NEAR(control->ySpinRate, c.ySpin, 1e-4) << c.headEuler.x;
    EXPECT_NEAR(glm::length(control->torqueToAdd - vt::Vec3(c.ySpin, c.xSpin, 0) * control->maxSpinSpeed), 0, 1e-4);
    EXPECT_EQ(control->action, c.action);
  }
}

TEST_F(SteeringTest, noThrustWithoutCommandPermissionOrDuringAPull) {
  // Turned far enough to steer, so a torque that slipped through would show.
  head->setLocalEulerAngles({0, 30, 0});
  frames(1);
  control->inputStep();
  EXPECT_EQ(control->forceToAdd, vt::Vec3(0)) << "no command";
  thrust(true);
  control->allowMovement = false;
  frames(1);
  control->inputStep();
  EXPECT_EQ(control->forceToAdd, vt::Vec3(0));
  EXPECT_EQ(control->torqueToAdd, vt::Vec3(0));
  control->allowMovement = true;
  // The trigger is still held and movement is allowed again, so the pull alone has to stop the
  // thrust.
  control->playerOverridePosition = true;
  control->inputStep();
  EXPECT_EQ(control->forceToAdd, vt::Vec3(0));
}

TEST_F(SteeringTest, tetherReplacesThrustWithAUnitPullAndNoTurn) {
  vt::Object* anchor = world.createObject("anchor");
  anchor->setPosition({2000, 0, 0});
  control->maxDistanceAnchor = anchor;
  head->setLocalEulerAngles({0, 30, 0});
  thrust(true);
  frames(1);
  control->inputStep();
  // The pull is a unit vector towards the anchor, whatever the distance; the held trigger and the
  // turned head add nothing.
  EXPECT_NEAR(glm::length(control->forceToAdd - vt::Vec3(1, 0, 0)), 0, 1e-5);
  EXPECT_EQ(control->torqueToAdd, vt::Vec3(0));

  // 900 is within the tether and 2000 was beyond it. Thrust along +z returns, which the pull along
  // x could not produce.
  anchor->setPosition({900, 0, 0});
  control->inputStep();
  EXPECT_GT(control->forceToAdd.z, 1) << "inside the tether the thrust acts";
}

TEST_F(SteeringTest, thrustMovesTheBodyAlongItsForwardAxis) {
  player->setEulerAngles({0, 90, 0});
  thrust(true);
  host.seconds(3);
  const vt::Vec3 p = player->position();
  EXPECT_GT(p.x, 2);
  EXPECT_NEAR(p.z, 0, 0.05);
  EXPECT_LE(speed(), control->speedLimit + 1e-4);
  EXPECT_EQ(control->forceToAdd, vt::Vec3(0)) << "a step's force is used up by the next physics step";
}

TEST_F(SteeringTest, headTurnedRightTurnsTheBodyRight) {
  const float before = player->eulerAngles().y;
  head->setLocalEulerAngles({0, 30, 0});
  thrust(true);
  host.seconds(1);
  // The signed difference wraps at 360, so going from 350 to 10 counts as 20 to the right.
  const float turned = vt::math::deltaAngle(before, player->eulerAngles().y);
  EXPECT_GT(turned, 10);
  EXPECT_LE(glm::length(body->angularVelocity()), control->maxSpinSpeed + 1e-3);
}

TEST_F(SteeringTest, handTargetFarBehindIsReported) {
  vt::Object* handle = world.createObject("handle");
  handle->setPosition({0.2f, 0, 1});
  control->grabTarget = handle;
  control->enableHandToTarget = true;
  control->inputStep();
  EXPECT_FALSE(logged("Max player hand follow IK angle exceeded"));
  // The first position was about 11 degrees off the body's forward axis; this one is about 153
  // degrees off, behind the player.
  handle->setPosition({0.5f, 0, -1});
  control->inputStep();
  EXPECT_TRUE(logged("Max player hand follow IK angle exceeded"));
}

TEST_F(SteeringTest, noTurnWithoutThrust) {
  // With thrust this would ask for a spin share of 40 / 50 = 0.8; without it the body must neither
  // turn nor drift.
  head->setLocalEulerAngles({0, 40, 0});
  host.seconds(1);
  EXPECT_NEAR(glm::length(body->angularVelocity()), 0, 1e-6);
  EXPECT_NEAR(glm::length(player->position()), 0, 1e-6);
}

}  // namespace
}  // namespace game::test
