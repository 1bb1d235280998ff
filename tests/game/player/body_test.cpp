// The physics step, the grab pull and weld, the double click and the body operations.
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/ConfigurableJoint.h"
#include "tests/game/player/PlayerFixture.h"

namespace game::test {
namespace {

// Runs the player body through whole frames and reads the result from its velocity, its drag and
// the control's flags. For a grab, crate() makes the target with its "playerAnchor" pose and
// startGrab() sets the control's grab fields directly. The frames that follow pull the body to
// that pose until a joint appears on the crate, and releaseHandGrab() undoes it. The tests on
// double clicks and reset set only the fields they need.
class BodyTest : public PlayerFixture {
 protected:
  /// A floating crate at `at` with the pose the body is pulled to, as a handle's grab trigger hands it over.
  vt::Object* crate(vt::Vec3 at) {
    vt::Object* c = world.createObject("crate");
    c->setPosition(at);
    c->addComponent<vt::RigidBody>()->mass = 4;
    c->addComponent<vt::BoxCollider>()->size = {1, 1, 1};
    vt::Object* anchor = world.createObject("playerAnchor", c);
    // The pose lies 1.5 from the crate's centre and so 1 from its near face: a crate at z = 4
    // pulls the body to z = 2.5.
    anchor->setLocalPosition({0, 0, -1.5f});
    return c;
  }
  void startGrab(vt::Object* target) {
    control->activeGrabHand = "right";
    control->grabTransTime = 0;
    control->grabActive = true;
    control->enableHandToTarget = true;
    control->playerTransformPreGrab = player;
    control->jointTarget = target;
    // The target needs a child of this name, which crate() provides.
    control->playerOverrideTargetGO = target->find("playerAnchor");
    // Marks the pull as running; it stays true until the weld is made, so the tests read it to
    // tell the two phases apart.
    control->playerOverridePosition = true;
    control->killPlayerMotion();
  }
};

TEST_F(BodyTest, speedNeverAboveTheLimitAfterAStep) {
  const vt::Vec3 forces[] = {{0, 0, 25}, {1e4f, 0, 0}, {0, -1e6f, 3e5f}, {1e9f, 1e9f, 1e9f}};
  for (const vt::Vec3& f : forces) {
    body->setVelocity({0, 0, 2.9f});
    for (int step = 0; step < 20; ++step) {
      // Set again before each frame, because a physics step uses the force up and clears it.
      control->forceToAdd = f;
      frames(1);
      EXPECT_LE(speed(), control->speedLimit + 1e-4) << f.x << "," << f.y << "," << f.z;
    }
  }
  // Here the excess speed is set directly, with no force behind it, so limiting the added force
  // alone would not pass.
  body->setVelocity({40, 0, 0});
  frames(2);
  EXPECT_LE(speed(), control->speedLimit + 1e-4) << "also a body already too fast";
}

TEST_F(BodyTest, flightModeSetsTheDrag) {
  EXPECT_TRUE(control->flightAssistMode);
  EXPECT_EQ(body->drag, 3);
  EXPECT_EQ(body->angularDrag, 3);
  EXPECT_EQ(body->maxAngularVelocity, control->maxSpinSpeed);
  control->changeFlightMode("off");
  EXPECT_FALSE(control->flightAssistMode);
  EXPECT_EQ(body->drag, 0);
  EXPECT_EQ(body->angularDrag, 0);
  // A word other than "off" turns the assist back on, and the drag returns from 0 to 3.
  control->changeFlightMode("anything");
  EXPECT_EQ(body->drag, 3);
}

TEST_F(BodyTest, turnToFacesTheTargetButNotInsideTheShuttle) {
  vt::Object* target = world.createObject("target");
  target->setPosition({10, 0, 0});
  ASSERT_TRUE(control->playerInsideShuttle) << "the first frame starts inside";
  // Ignored while the player counts as inside the shuttle, so the flag has to be cleared before
  // the second call can start a turn.
  control->turnTo(target);
  EXPECT_FALSE(control->targetAutoRotate);

  control->setPlayerInsideShuttle(false);
  control->turnTo(target);
  EXPECT_TRUE(control->targetAutoRotate);
  host.seconds(20);
  // The turn switches itself off once the body faces the target, here a quarter turn from +z to
  // +x, to within 5 degrees.
  EXPECT_FALSE(control->targetAutoRotate);
  EXPECT_LT(vt::math::angle(player->forward(), vt::Vec3(1, 0, 0)), 5.0f);
}

TEST_F(BodyTest, grabPullEndsInAWeldAndThePairMovesAsOne) {
  // The pose to reach is (0.5, 0.3, 2.5), about 2.57 from the body at the origin. The pull is
  // still running after 1 second and has ended in the weld by 2.5 seconds.
  vt::Object* c = crate({0.5f, 0.3f, 4});
  startGrab(c);
  host.seconds(1);
  EXPECT_TRUE(control->playerOverridePosition) << "still being pulled";
  EXPECT_FALSE(c->getComponent<vt::ConfigurableJoint>());
  host.seconds(1.5);
  EXPECT_FALSE(control->playerOverridePosition);
  auto* joint = c->getComponent<vt::ConfigurableJoint>();
  ASSERT_TRUE(joint);
  // The joint sits on the crate and points at the player's body, so code that looks for the weld
  // has to search the grabbed object.
  EXPECT_EQ(joint->connectedBody.get(), body);
  EXPECT_EQ(joint->xMotion, vt::JointMotion::Locked);
  EXPECT_EQ(joint->angularZMotion, vt::JointMotion::Locked);
  EXPECT_LT(glm::distance(player->position(), c->find("playerAnchor")->position()), 0.05f);

  frames(2);
  // Taken in the crate's own space, so it stays the same when the welded pair moves or turns
  // together.
  const vt::Vec3 offset = c->inverseTransformPoint(player->position());
  // A push below the speed limit, which holds the body back but not the crate.
  c->getComponent<vt::RigidBody>()->addForce({0, 8, 0}, vt::ForceMode::Impulse);
  host.seconds(1);
  // The crate started at y = 0.3, so it has to rise by more than 0.5; the next check shows that
  // the body came along.
  EXPECT_GT(c->position().y, 0.8f);
  EXPECT_LT(glm::distance(c->inverseTransformPoint(player->position()), offset), 0.02f);
}

TEST_F(BodyTest, noWeldInTheGearPuzzleScene) {
  // An object of this name in the world is enough to hold back the weld. After 4 seconds, well
  // past the 2.5 of the test above, the body is still being pulled.
  world.createObject("cogPuzzle");
  vt::Object* c = crate({0, 0, 3});
  startGrab(c);
  host.seconds(4);
  EXPECT_TRUE(control->playerOverridePosition);
  EXPECT_FALSE(c->getComponent<vt::ConfigurableJoint>());
}

TEST_F(BodyTest, releaseRemovesTheWeldAndRestoresTheBodyColliders) {
  const char* names[] = {"colliderLeftHand", "colliderRightHand", "collider_left_leg", "collider_right_leg"};
  std::vector<vt::BoxCollider*> boxes;
  for (const char* n : names) {
    auto* b = world.createObject(n, player)->addComponent<vt::BoxCollider>();
    b->size = vt::Vec3(0.1f);
    // Turned off by hand, since startGrab() does not do it; the release has to turn each one back
    // on.
    b->setEnabled(false);
    boxes.push_back(b);
  }
  vt::Object* grabText = world.createObject("grabText");
  vt::Object* letGo = world.createObject("letGoText");
  // The two texts start the opposite way round from what the release should leave: this one
  // hidden, the other shown.
  grabText->setActive(false);
  vt::Object* c = crate({0, 0, 3});
  startGrab(c);
  control->grabText = grabText;
  control->grabReleaseText = letGo;
  host.seconds(3);
  // Without a weld here, its absence after the release would prove nothing.
  ASSERT_TRUE(c->getComponent<vt::ConfigurableJoint>());

  control->releaseHandGrab();
  EXPECT_FALSE(c->getComponent<vt::ConfigurableJoint>());
  for (auto* b : boxes) EXPECT_TRUE(b->enabled()) << b->object()->name();
  EXPECT_FALSE(control->grabActive);
  EXPECT_FALSE(control->playerOverridePosition);
  EXPECT_FALSE(control->enableHandToTarget);
  EXPECT_TRUE(grabText->activeSelf());
  EXPECT_FALSE(letGo->activeSelf());
  EXPECT_TRUE(logged("trying to release grab hand.."));
  EXPECT_TRUE(logged("RB joint destroyed"));
  EXPECT_TRUE(logged("resetting rightHandGrabHandle astro animation"));

  // A weld left behind would carry the body along at much of this speed of 2, well above the 0.5
  // allowed below.
  c->getComponent<vt::RigidBody>()->setVelocity({0, 2, 0});
  host.seconds(0.5);
  EXPECT_LT(glm::length(body->velocity()), 0.5f) << "the crate no longer drags the body along";
}

TEST_F(BodyTest, doubleClickReleasesOnlyAnActiveGrab) {
  auto click = [&] {
    vr->setButton(vt::VrButton::TouchpadClick, true);
    frames(1);
    vr->setButton(vt::VrButton::TouchpadClick, false);
    frames(1);
  };
  click();
  const float first = control->clickTime;
  // The stamp matches the time after the second frame of click(), so a click is timed when the
  // button is let go.
  EXPECT_NEAR(first, vt::Time::time(), 1e-4);
  frames(3);
  click();
  EXPECT_GT(control->clickTime, first);
  EXPECT_FALSE(logged("trying to release grab hand.."));

  control->grabActive = true;
  // The pause makes the next click count as a first one. The click right after it completes the
  // pair and releases the grab.
  frames(30);
  click();
  EXPECT_TRUE(control->grabActive) << "a single click after a pause";
  click();
  EXPECT_FALSE(control->grabActive);
  EXPECT_TRUE(logged("release"));

  control->grabActive = true;
  control->allowDoubleClick = false;
  click();
  click();
  EXPECT_TRUE(control->grabActive);
}

TEST_F(BodyTest, killAndResetStopTheBody) {
  body->setVelocity({1, 2, 3});
  body->setAngularVelocity({0, 1, 0});
  control->xSpinRate = 0.5f;
  frames(1);
  player->setPosition({4, 5, 6});
  // Moves the body back to the origin, turns it half round to face -z, and clears its velocity,
  // its spin and the steering rate.
  control->resetPlayerPosition();
  EXPECT_EQ(player->position(), vt::Vec3(0));
  EXPECT_NEAR(vt::math::angle(player->localRotation(), vt::math::euler(0, 180, 0)), 0, 1e-3);
  EXPECT_EQ(body->velocity(), vt::Vec3(0));
  EXPECT_EQ(body->angularVelocity(), vt::Vec3(0));
  EXPECT_EQ(control->xSpinRate, 0);
}

}  // namespace
}  // namespace game::test
