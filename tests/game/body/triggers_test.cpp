// The hand trigger volumes: a touch pushes the arm out unless the touched thing says "noHandPush", and a hand in a
// handle's volume starts the grab with everything the pull and the weld need, unless something forbids it.
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/earth/satelliteMeshCollider.h"
#include "game/missions/missions.h"
#include "game/player/grabTrigger.h"
#include "game/player/handPushTrigger.h"
#include "tests/game/body/BodyFixture.h"

namespace game::test {
namespace {

// Drifts a player body with two hand trigger spheres into a box or a grab handle, and reads the
// outcome from the animator's triggers and the fields of the body control. The base fixture hangs
// the suit, the body colliders and the hands under the player; the derived one adds a satellite
// whose handle carries a trigger box and a grabTrigger. The contacts come from physics overlaps
// while the host runs, not from direct calls. Positions and drift times therefore belong together:
// change one and a hand may no longer reach its volume.
const char* const kBodyColliders[] = {"colliderLeftHand", "colliderRightHand", "collider_left_leg",
                                      "collider_right_leg"};

class TriggersTest : public BodyFixture {
 protected:
  TriggersTest() {
    auto c = std::make_shared<vt::AnimatorController>();
    for (const char* t : {"leftHandOut", "rightHandOut", "leftHandGrabHandle", "leftHandReleaseHandle",
                          "rightHandGrabHandle", "rightHandReleaseHandle"})
      c->addTrigger(t);
    // The one state has no transitions, so nothing consumes a trigger: once set, it can still be
    // read after the drift and lasts until resetTrigger.
    c->addLayer("base").state("idle");
    vt::Object* suit = world.createObject("suiteHandler", player);
    anim = world.createObject("astronaut", suit)->addComponent<vt::Animator>(c);
    control->astroAnim = anim;
    for (const char* name : kBodyColliders) {
      vt::Object* o = world.createObject(name, player);
      o->setLocalPosition({0, -5, 0});  // out of the way of the volumes below
      o->addComponent<vt::BoxCollider>()->size = {0.1f, 0.1f, 0.1f};
    }
    // Index 0 is the left hand and 1 the right; the grab tests rely on this when they switch one
    // off.
    for (int s = 0; s < 2; ++s) {
      hands[s] = world.createObject(s == 0 ? handPushTrigger::kLeftName : handPushTrigger::kRightName, player);
      hands[s]->setLocalPosition({s == 0 ? -0.2f : 0.2f, 0, 0});
      auto* sphere = hands[s]->addComponent<vt::SphereCollider>();
      sphere->radius = 0.05f;
      // As triggers the hands report an overlap without holding the body back.
      sphere->isTrigger = true;
      hands[s]->addComponent<handPushTrigger>();
    }
    frames(1);
  }
  /// A static box named `name` a metre ahead, which the body then drifts into.
  vt::Object* obstacle(const std::string& name) {
    vt::Object* o = world.createObject(name);
    o->setPosition({0, 0, 1});
    o->addComponent<vt::BoxCollider>()->size = {1, 0.3f, 0.2f};
    return o;
  }
  // At 1 metre a second from z = 0, the front of a hand (radius 0.05) meets a face at z = 0.9
  // after about 0.85 seconds. Both the default 1.2 seconds and the 1.0 used for the handle are
  // long enough for that.
  void driftForward(float seconds = 1.2f) {
    control->changeFlightMode("off");
    body->setVelocity({0, 0, 1});
    host.seconds(seconds);
  }

  vt::Animator* anim = nullptr;
  vt::Object* hands[2] = {};
};

TEST_F(TriggersTest, aTouchPushesEachArmOutButNotOnNoHandPush) {
  obstacle("panel");
  driftForward();
  EXPECT_TRUE(anim->isTriggerSet("leftHandOut"));
  EXPECT_TRUE(anim->isTriggerSet("rightHandOut"));

  anim->resetTrigger("leftHandOut");
  anim->resetTrigger("rightHandOut");
  player->setPosition({0, 0, -1});
  body->setVelocity({0, 0, 0});
  frames(2);
  world.destroyNow(world.find("panel"));
  obstacle("reachZone_noHandPush");
  driftForward();
  EXPECT_FALSE(anim->isTriggerSet("leftHandOut"));
  EXPECT_FALSE(anim->isTriggerSet("rightHandOut"));
}

// Puts a handle where the drift will carry both hands into it, and wires the grabTrigger with
// separate objects, so that a test can tell which of them reached the body control.
class GrabTest : public TriggersTest {
 protected:
  GrabTest() {
    satellite = world.createObject("satellite_1");
    satellite->setPosition({0, 0, 1.2f});
    satellite->addComponent<vt::RigidBody>()->mass = 4;
    landing = satellite->addComponent<satelliteMeshCollider>();
    vt::Object* mount = world.createObject("handleMount", satellite);
    handle = world.createObject("handle", mount);
    // The satellite is at z = 1.2, so the handle ends up at z = 1.0 and its zone spans 0.9 to 1.1.
    // The zone is 0.6 wide, which takes in both hands at 0.2 to either side.
    handle->setLocalPosition({0, 0, -0.2f});
    auto* zone = handle->addComponent<vt::BoxCollider>();
    zone->size = {0.6f, 0.2f, 0.2f};
    zone->isTrigger = true;
    grab = handle->addComponent<grabTrigger>();
    grab->targetIK_left = world.createObject("handTarget_left", handle);
    grab->targetIK_right = world.createObject("handTarget_right", handle);
    grab->targetRigidBody = satellite;
    grab->playerAnchor = world.createObject("playerAnchor", handle);
    grab->grabText = world.createObject("grabText");
    grab->letGoText = world.createObject("letGoText");
    frames(1);
  }
  vt::Object* satellite = nullptr;
  vt::Object* handle = nullptr;
  satelliteMeshCollider* landing = nullptr;
  grabTrigger* grab = nullptr;
};

TEST_F(GrabTest, aHandInTheVolumeHandsTheWholeGrabToThePlayerBody) {
  EXPECT_FALSE(grab->letGoText->activeSelf()) << "the let-go hint waits for a grab";
  // The fixture never sets this field; the component has found the body control by itself by the
  // end of the first frame.
  EXPECT_EQ(grab->playerControl.get(), control);
  // Both hands would reach the zone at the same moment, so one is switched off to settle which of
  // them grabs.
  hands[0]->setActive(false);
  driftForward(1.0f);
  ASSERT_TRUE(control->grabActive);
  EXPECT_EQ(control->activeGrabHand, "right");
  EXPECT_EQ(control->grabTarget.get(), grab->targetIK_right.get());
  EXPECT_TRUE(control->enableHandToTarget);
  EXPECT_EQ(control->playerTransformPreGrab.get(), player);
  // The satellite, not the handle, becomes the joint's target: the handle is a child without a
  // rigid body of its own.
  EXPECT_EQ(control->jointTarget.get(), satellite);
  EXPECT_EQ(control->grabText.get(), grab->grabText.get());
  EXPECT_EQ(control->grabReleaseText.get(), grab->letGoText.get());
  EXPECT_EQ(control->playerOverrideTargetGO.get(), grab->playerAnchor.get());
  EXPECT_TRUE(grab->letGoText->activeSelf());
  // The two hints swap: the grab hint goes as the let-go hint comes.
  EXPECT_FALSE(grab->grabText->activeSelf());
  for (const char* name : kBodyColliders)
    EXPECT_FALSE(world.find(name)->getComponent<vt::BoxCollider>()->enabled()) << name;
  EXPECT_TRUE(anim->isTriggerSet("rightHandGrabHandle"));
  EXPECT_FALSE(anim->isTriggerSet("rightHandReleaseHandle"));
  EXPECT_TRUE(logged("triggering rightHandGrabHandle astro animation"));
  // The pull has begun (the body stops drifting and moves on its own towards the anchor).
  EXPECT_TRUE(control->playerOverridePosition);
  EXPECT_LT(control->grabTransTime, 0.1f);
}

TEST_F(GrabTest, theLeftHandGrabsWithItsOwnTargetAndPose) {
  hands[1]->setActive(false);
  driftForward(1.0f);
  ASSERT_TRUE(control->grabActive);
  EXPECT_EQ(control->activeGrabHand, "left");
  EXPECT_EQ(control->grabTarget.get(), grab->targetIK_left.get());
  EXPECT_TRUE(anim->isTriggerSet("leftHandGrabHandle"));
  EXPECT_TRUE(logged("triggering leftHandGrabHandle astro animation"));
}

TEST_F(GrabTest, noGrabWhileHoldingWhileTheMissionEndsOnALandedSatelliteOrForOtherColliders) {
  struct Case {
    const char* why;
    std::function<void()> arrange;
    std::function<void()> undo;
  };
  // Kept outside the lambdas because arrange creates the object and undo destroys it; both capture
  // it by reference.
  vt::Object* other = nullptr;
  const Case cases[] = {
      {"another grab is active", [&] { control->grabActive = true; control->activeGrabHand = "left"; },
       [&] {
         control->grabActive = false;
         control->activeGrabHand.clear();
       }},
      {"the mission is ending", [] { missions::missionEnding = true; }, [] { missions::missionEnding = false; }},
      {"the satellite has landed", [&] { landing->hasLanded = true; }, [&] { landing->hasLanded = false; }},
      {"not a hand", [&] {
         for (vt::Object* h : hands) h->setActive(false);
         // Same radius and trigger setting as a hand, at the middle of the player, so it enters
         // the zone just as a hand would and differs by its name and by having no handPushTrigger.
         other = world.createObject("PL_helmet", player);
         auto* s = other->addComponent<vt::SphereCollider>();
         s->radius = 0.05f;
         s->isTrigger = true;
       },
       [&] {
         for (vt::Object* h : hands) h->setActive(true);
         world.destroyNow(other);
       }},
  };
  for (const Case& c : cases) {
    // Back at the start the hands are clear of the zone, and two frames let physics see that, so
    // the next drift is a fresh entry.
    player->setPosition({0, 0, 0});
    body->setVelocity({0, 0, 0});
    frames(2);
    // Cleared for each case, so that the touch checked below belongs to this drift and not to the
    // one before.
    anim->resetTrigger("rightHandOut");
    c.arrange();
    driftForward(1.0f);
    if (std::string(c.why) != "not a hand") {
      EXPECT_TRUE(anim->isTriggerSet("rightHandOut")) << c.why << ": the hand did touch the handle";
    }
    // The first case sets grabActive and the left hand itself, so grabActive cannot show whether a
    // new grab began. The checks look at what a grab would have changed: the hand, the target, the
    // pull, the animation and the hint.
    EXPECT_EQ(control->activeGrabHand, std::string(c.why) == "another grab is active" ? "left" : "") << c.why;
    EXPECT_FALSE(control->playerOverridePosition) << c.why;
    EXPECT_FALSE(control->grabTarget) << c.why;
    EXPECT_FALSE(anim->isTriggerSet("rightHandGrabHandle")) << c.why;
    EXPECT_FALSE(grab->letGoText->activeSelf()) << c.why;
    c.undo();
  }
}

}  // namespace
}  // namespace game::test
