// With a headset the glove holding the controller follows it and closes round it; the head camera sees the gloves,
// the laser and the reticle (the picture is left in the test output).
#include <memory>

#include "content/Content.h"
#include "engine/anim/Animator.h"
#include "engine/anim/HumanoidRig.h"
#include "engine/render/RenderSystem.h"
#include "engine/vr/SimulatedVr.h"
#include "engine/vr/VrSystem.h"
#include "game/input/uniControllerInput.h"
#include "game/player/OVRLaserPointer.h"
#include "game/player/playerControl.h"
#include "tests/support/World.h"

namespace game::test {
namespace {

TEST(HoldingTest, theControllerHandHoldsTheControllerWhereverItIsAimed) {
  vt::Log::setEcho(false);
  vt::World world;
  vt::HeadlessHost host(world);
  vt::SimulatedVr* vr = &vt::SimulatedVr::install(world);
  vr->setController(vt::VrController::RightRemote);
  vt::Object* services = world.createObject("SFX");
  auto* uci = services->addComponent<uniControllerInput>();
  world.markPersistent(services);
  content::registerAll();
  world.loadSceneNow("sandbox");
  host.frames(5);
  ASSERT_EQ(uci->ovrControllerType(), "gearTouchController");
  // In play the kind is found on the opening screen, so the body reads the holding hand on its first frame.
  auto* control = world.find("playerHandle")->getComponent<playerControl>();
  control->playerHanded = uci->handed();
  uci->pointerVisible(true);  // as a level controller does once its set-up is done
  EXPECT_TRUE(control->enableHandToController);

  vt::Object* glove = world.find("astronaut")->getComponent<vt::HumanoidRig>()->bone("Hand.R");
  vt::Object* grip = world.find("handIKTarget_right");
  for (vt::Vec2 aim : {vt::Vec2(0, 0), vt::Vec2(25, -10), vt::Vec2(-20, 15)}) {
    vr->setControllerRotation(vt::math::euler(aim.y, aim.x, 0));
    host.seconds(3);
    EXPECT_LT(glm::length(glove->position() - grip->position()), 0.02f) << aim.x << "," << aim.y;
    EXPECT_LT(vt::math::angle(glove->rotation(), grip->rotation()), 3.0f) << aim.x << "," << aim.y;
  }
  EXPECT_EQ(world.find("astronaut")->getComponent<vt::Animator>()->currentState(
                world.find("astronaut")->getComponent<vt::Animator>()->layerIndex("rightGlove")),
            "holdController");

  // Point at the practice button with the head a little down, and leave the view for people to look at.
  vt::Object* target = world.find("btn_practice");
  vt::Object* controller = world.find("OVRController");
  const vt::Vec3 dir = glm::inverse(world.find("TrackingSpace")->rotation()) * (target->position() - controller->position());
  vr->setControllerRotation(vt::math::lookRotation(dir));
  vr->setHeadLook(12, 22);
  host.seconds(2);
  EXPECT_EQ(world.find("OVRControllerPointer")->getComponent<OVRLaserPointer>()->lastHitObject.get(), target);
  EXPECT_TRUE(vt::RenderSystem::of(world).saveScreenshot(vt::test::outputPath("body/head_camera.png")));
}

}  // namespace
}  // namespace game::test
