// The two rig components: which controller objects the platform's VR device turns on, and which controller model
// is shown in which hand.
#include "game/input/detectVRSystem.h"
#include "game/input/selectOVRConrollerModel.h"
#include "tests/game/input/InputFixture.h"

namespace game::test {
namespace {

// Checks two components on small hand-built rigs. detector() fills its component's fields after
// adding it, and its tests run a frame before they read the detected system and which controllers
// are on. models() builds its rig between beginBuild() and endBuild(), and its tests read the
// chosen model as soon as it returns, so the headset model has to be set before the call.
class RigComponents : public InputFixture {
 protected:
  detectVRSystem* detector() {
    auto* d = world.createObject("rig")->addComponent<detectVRSystem>();
    d->daydreamController = world.createObject("daydream");
    d->gearVRcontroller = world.createObject("gear");
    d->editorOnlyController = world.createObject("editorOnly");
    // Starts off, so the Daydream test shows that it stays off and the desktop test shows that the
    // component turned it on.
    d->editorOnlyController->setActive(false);
    return d;
  }
  selectOVRConrollerModel* models() {
    world.beginBuild();
    auto* m = world.createObject("rig")->addComponent<selectOVRConrollerModel>();
    m->OVRController = world.createObject("OVRController");
    m->gearVRController = world.createObject("gearModel", m->OVRController.get());
    world.createObject("gearShell", m->gearVRController.get())->setLocalPosition({1, 1, 1});
    m->GoController = world.createObject("goModel", m->OVRController.get());
    m->laserPointer = world.createObject("laser");
    m->rightHandAnchor = world.createObject("RightHandAnchor");
    m->leftHandAnchor = world.createObject("LeftHandAnchor");
    // Away from the origin, where the right anchor stays, so a controller moved to the left hand
    // can be told from one that did not move.
    m->leftHandAnchor->setPosition({-0.2f, 0, 0});
    world.endBuild();
    return m;
  }
};

TEST_F(RigComponents, detectsTheDeviceAndTurnsOnItsController) {
  // Both names are listed, yet the result is "gvr" with the gear controller turned off.
  vr->setSupportedDevices({"daydream", "Oculus"});
  auto* d = detector();
  frames(1);
  EXPECT_EQ(d->detectedSystem, "gvr");
  EXPECT_TRUE(d->daydreamController->activeSelf());
  EXPECT_FALSE(d->gearVRcontroller->activeSelf());
  EXPECT_FALSE(d->editorOnlyController->activeSelf());
  EXPECT_TRUE(logged("Detected:  GVR"));
}

TEST_F(RigComponents, oculusOnTheDesktopAlsoShowsTheEditorController) {
  useDesktop();
  auto* d = detector();
  frames(1);
  EXPECT_EQ(d->detectedSystem, "ovr");
  EXPECT_FALSE(d->daydreamController->activeSelf());
  EXPECT_TRUE(d->gearVRcontroller->activeSelf());
  EXPECT_TRUE(d->editorOnlyController->activeSelf());
  EXPECT_TRUE(logged("Detected:  OVR"));
}

TEST_F(RigComponents, modelByHeadset) {
  vr->setHeadsetModel(vt::HeadsetModel::R323);
  frames(1);
  auto* m = models();
  EXPECT_EQ(m->controllerModel.get(), m->gearVRController.get());
  EXPECT_FALSE(m->GoController->activeSelf());
}

TEST_F(RigComponents, useControllerPutsTheModelInTheChosenHand) {
  vr->setHeadsetModel(vt::HeadsetModel::OculusGo);
  frames(1);
  auto* m = models();
  ASSERT_EQ(m->controllerModel.get(), m->GoController.get());
  EXPECT_FALSE(m->gearVRController->activeSelf());
  m->useController("Left", 1.5f);
  EXPECT_EQ(m->OVRController->parent(), m->leftHandAnchor.get());
  EXPECT_EQ(m->OVRController->position(), vt::Vec3(-0.2f, 0, 0));
  // The hand change moves the whole OVRController, while the size goes to the chosen model below
  // it: 1.5 becomes a local scale of 1.5 on each axis.
  EXPECT_EQ(m->GoController->parent(), m->OVRController.get());
  EXPECT_EQ(m->GoController->localScale(), vt::Vec3(1.5f));
  m->useController("Right", 1);
  EXPECT_EQ(m->OVRController->parent(), m->rightHandAnchor.get());

  // The flags are separate: the first hides the model, the second leaves the laser pointer on.
  m->showController(false, true);
  EXPECT_FALSE(m->GoController->activeSelf());
  EXPECT_TRUE(m->laserPointer->activeSelf());
}

}  // namespace
}  // namespace game::test
