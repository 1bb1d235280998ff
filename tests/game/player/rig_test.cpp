// The rig every scene builds, as the development scene sets it up on its first frame.
#include "content/Content.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "tests/game/player/PlayerFixture.h"

namespace game::test {
namespace {

// Loads the sandbox scene through the registered content and checks the rig that results: object
// names and parents, colliders, input wiring and head tracking. Unlike the other player tests it
// does not use PlayerFixture, so its constructor supplies the scripted headset and the services
// object before the load, then runs two frames for the scene to set itself up. The tests then look
// objects up by name, which makes those names part of what is checked.
class RigTest : public vt::test::WorldTest {
 protected:
  RigTest() {
    world.installSystem(std::make_unique<vt::VrSystem>(world, std::make_unique<vt::SimulatedVr>()));
    vt::Object* services = world.createObject("SFX");
    services->addComponent<uniControllerInput>();
    // Marked before the load so that the object is kept across it; a later test finds the same
    // "SFX" object and its input component.
    world.markPersistent(services);
    content::registerAll();
    world.loadSceneNow("sandbox");
    frames(2);
  }
};

TEST_F(RigTest, namedObjectsInTheirPlaces) {
  const struct {
    const char* name;
    const char* parent;
  } tree[] = {
      {"OVR", nullptr},
      {"OVRCameraRig", "playerHandle"},
      {"CenterEyeAnchor", "TrackingSpace"},
      {"LeftEyeAnchor", "TrackingSpace"},
      {"RightEyeAnchor", "TrackingSpace"},
      {"LeftHandAnchor", "TrackingSpace"},
      {"RightHandAnchor", "TrackingSpace"},
      {"OVRController", "RightHandAnchor"},
      {"OVRControllerPointer", "TrackingSpace"},  // awake when the controller model is hidden
      {"colliderLeftHand", "playerHandle"},
      {"colliderRightHand", "playerHandle"},
      {"collider_left_leg", "playerHandle"},
      {"collider_right_leg", "playerHandle"},
  };
  for (const auto& t : tree) {
    vt::Object* o = vt::find(t.name);
    ASSERT_TRUE(o) << t.name;
    // A null parent in the table means that only the object's existence is checked, not that it
    // has no parent.
    if (t.parent) {
      ASSERT_TRUE(o->parent()) << t.name;
      // Compares the direct parent only: CenterEyeAnchor has to hang from TrackingSpace itself,
      // not just somewhere below playerHandle.
      EXPECT_EQ(o->parent()->name(), t.parent) << t.name;
    }
  }
  vt::Object* rig = vt::find("OVRCameraRig");
  EXPECT_EQ(rig->localPosition(), vt::Vec3(0));
  ASSERT_TRUE(vt::Camera::main());
  EXPECT_EQ(vt::Camera::main()->object(), vt::find("CenterEyeAnchor")) << "the player sees through the head";
}

TEST_F(RigTest, bodyCollidersAreTheFourBoxesOrNamedAsThePlayers) {
  vt::Object* player = vt::find("playerHandle");
  ASSERT_TRUE(player->getComponent<vt::RigidBody>());
  int boxes = 0;
  for (vt::Collider* c : player->getComponentsInChildren<vt::Collider>()) {
    const std::string& n = c->object()->name();
    const bool grabbed =
        n == "colliderLeftHand" || n == "colliderRightHand" || n == "collider_left_leg" || n == "collider_right_leg";
    const bool hand = n == "leftHandPushTrigger" || n == "rightHandPushTrigger";  // the hands go by these names
    if (grabbed) ++boxes;
    // "PL_" may stand anywhere in the name. A new collider under the player that fits none of the
    // three groups fails here, with its name in the message.
    EXPECT_TRUE(grabbed || hand || n.find("PL_") != std::string::npos) << n;
    // A second rigid body on a limb would take over the colliders below it and fail this check.
    EXPECT_EQ(c->attachedRigidbody(), player->getComponent<vt::RigidBody>()) << n;
  }
  // The loop accepts names one by one, so this count is what catches a missing box, or a fifth
  // collider under one of the four names.
  EXPECT_EQ(boxes, 4);
}

TEST_F(RigTest, developmentControllerReadiesInputAndBody) {
  auto* uci = vt::find("SFX")->getComponent<uniControllerInput>();
  EXPECT_TRUE(uci->initiated);
  EXPECT_EQ(uci->controllerType, "OVR");
  ASSERT_TRUE(uci->OVRMenu);
  const vt::VrRuntime& vr = world.system<vt::VrSystem>()->runtime();
  // No frame runs between the switch and the check, so turning the menu component on or off has to
  // reach the headset runtime at once.
  uci->OVRMenu->setEnabled(false);
  EXPECT_FALSE(vr.systemMenuEnabled()) << "a level's own menu is open";
  uci->OVRMenu->setEnabled(true);
  EXPECT_TRUE(vr.systemMenuEnabled());
  EXPECT_TRUE(uci->playerControl);
  auto* control = vt::find("playerHandle")->getComponent<playerControl>();
  EXPECT_TRUE(control->allowMovement);
  EXPECT_EQ(control->playerHead.get(), vt::find("CenterEyeAnchor"));
  EXPECT_TRUE(logged("sandbox flight ready"));
}

TEST_F(RigTest, trackedHeadDrivesTheHeadCamera) {
  // Relies on the constructor having installed a SimulatedVr; with another runtime the cast gives
  // null.
  auto* vr = dynamic_cast<vt::SimulatedVr*>(&world.system<vt::VrSystem>()->runtime());
  // Yaw comes first, then pitch: 30 ends up as the head's y angle and 10 as its x angle.
  vr->setHeadLook(30, 10);
  frames(1);
  vt::Object* head = vt::find("CenterEyeAnchor");
  EXPECT_NEAR(head->localEulerAngles().y, 30, 1e-3);
  EXPECT_NEAR(head->localEulerAngles().x, 10, 1e-3);
  // Points from the left eye to the right one. Only its direction is compared, so the distance
  // between the eyes does not matter.
  const vt::Vec3 eyes = vt::find("RightEyeAnchor")->position() - vt::find("LeftEyeAnchor")->position();
  EXPECT_NEAR(vt::math::angle(eyes, head->right()), 0, 1e-2) << "the eyes turn with the head";
}

}  // namespace
}  // namespace game::test
