// Flying into a handle in the development scene, as a player does: the hand in the handle's zone grabs, the body is
// pulled onto the handle and welded to the crate, the glove closes on the bar, and a double click lets go.
#include <memory>

#include "content/Content.h"
#include "engine/anim/HumanoidRig.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/vr/SimulatedVr.h"
#include "engine/vr/VrSystem.h"
#include "game/input/uniControllerInput.h"
#include "game/player/grabTrigger.h"
#include "game/player/playerControl.h"
#include "tests/support/World.h"

namespace game::test {
namespace {

class GrabFlightTest : public vt::test::WorldTest {
 protected:
  GrabFlightTest() {
    vr = &vt::SimulatedVr::install(world);
    vr->setController(vt::VrController::RightRemote);
    // The services object with the one input source, as the program makes it before the first scene.
    vt::Object* services = world.createObject("SFX");
    services->addComponent<uniControllerInput>();
    world.markPersistent(services);
    content::registerAll();
    world.loadSceneNow("sandbox");
    frames(5);
    player = world.find("playerHandle");
    control = player->getComponent<playerControl>();
    crate = world.find("crate_1");
    grab = crate->getComponentInChildren<grabTrigger>();
  }
  void click() {
    vr->setButton(vt::VrButton::TouchpadClick, true);
    frames(1);
    vr->setButton(vt::VrButton::TouchpadClick, false);
    frames(1);
  }
  vt::SimulatedVr* vr = nullptr;
  vt::Object *player = nullptr, *crate = nullptr;
  playerControl* control = nullptr;
  grabTrigger* grab = nullptr;
};

TEST_F(GrabFlightTest, aHandleFlownIntoIsGrabbedPulledOntoWeldedAndLetGoByADoubleClick) {
  ASSERT_TRUE(grab);
  ASSERT_TRUE(control);
  vt::Object* hand = world.find("rightHandPushTrigger");
  control->changeFlightMode("off");
  const vt::Vec3 toHandle = grab->object()->position() - hand->position();
  player->getComponent<vt::RigidBody>()->setVelocity(glm::normalize(toHandle) * 1.5f);
  for (int f = 0; f < 600 && !control->grabActive; ++f) frames(1);
  ASSERT_TRUE(control->grabActive) << "the hand reached the handle";
  EXPECT_TRUE(logged("HandGrabHandle astro animation"));
  EXPECT_FALSE(grab->grabText->activeSelf());
  EXPECT_TRUE(grab->letGoText->activeSelf());

  host.seconds(3);
  EXPECT_FALSE(control->playerOverridePosition) << "the pull ended";
  ASSERT_TRUE(crate->getComponent<vt::ConfigurableJoint>()) << "welded to the crate";
  EXPECT_LT(glm::length(player->position() - grab->playerAnchor->position()), 0.05f);
  const char* bone = control->activeGrabHand == "left" ? "Hand.L" : "Hand.R";
  vt::Object* glove = world.find("astronaut")->getComponent<vt::HumanoidRig>()->bone(bone);
  vt::Object* grip = control->activeGrabHand == "left" ? grab->targetIK_left.get() : grab->targetIK_right.get();
  EXPECT_LT(glm::length(glove->position() - grip->position()), 0.05f) << "the glove is on the bar";

  click();
  click();
  EXPECT_TRUE(logged("release"));
  EXPECT_FALSE(control->grabActive);
  EXPECT_FALSE(crate->getComponent<vt::ConfigurableJoint>());
  EXPECT_TRUE(world.find("colliderRightHand")->getComponent<vt::BoxCollider>()->enabled());
  EXPECT_TRUE(grab->grabText->activeSelf());
  EXPECT_FALSE(grab->letGoText->activeSelf());
}

}  // namespace
}  // namespace game::test
