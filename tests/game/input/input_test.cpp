// The input component beyond the query table: start-up, swipes on the headset touchpad, switching the input kind,
// the touchpad position, handedness, desktop head look and showing the pointer.
#include "engine/core/Log.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "tests/game/input/InputFixture.h"

namespace game::test {
namespace {

class InputTest : public InputFixture {};

// Both rig markers exist, and both initialisations are logged, yet the type ends as "OVR". The
// objects are created before makeInput because Init looks them up while it runs.
TEST_F(InputTest, initReadsTheOculusRigAndWinsOverDaydream) {
  world.createObject("GVR");
  vt::Object* controller = world.createObject("OVRController");
  controller->setLocalPosition({0.1f, 0.2f, 0.3f});
  world.createObject("OVRControllerPointer");
  world.createObject("CenterEyeAnchor");
  makeInput("OVR");
  EXPECT_EQ(uci->controllerType, "OVR");
  EXPECT_TRUE(uci->initiated);
  EXPECT_EQ(uci->controllerModel.get(), controller);
  EXPECT_EQ(uci->controllerBasePos, vt::Vec3(0.1f, 0.2f, 0.3f));
  EXPECT_EQ(uci->controllerPointer.get(), vt::find("OVRControllerPointer"));
  EXPECT_EQ(uci->vrCamera.get(), vt::find("CenterEyeAnchor"));
  EXPECT_TRUE(logged("DEVICE TYPE: "));
  EXPECT_TRUE(logged("UCI INIT for GVR"));
  EXPECT_TRUE(logged("UCI INIT for OVR"));
  EXPECT_EQ(uci->ovrControllerType(), "none");
  EXPECT_TRUE(uci->allowControllerSwitch);
}

TEST_F(InputTest, withoutARigNothingStartsAndMissingObjectsStayUnset) {
  makeInput("");
  EXPECT_FALSE(uci->initiated);
  EXPECT_EQ(uci->controllerType, "");
  // In a started component this remote would switch the kind within a frame, so "none" shows that
  // the per-frame step waits for a rig.
  vr->setController(vt::VrController::RightRemote);
  frames(2);
  EXPECT_EQ(uci->ovrControllerType(), "none") << "the per-frame step does nothing before a rig is found";

  world.createObject("OVR");
  // A recognisable value: with no OVRController object to read, Init must leave it alone instead
  // of zeroing it.
  uci->controllerBasePos = {1, 2, 3};
  uci->Init();
  EXPECT_FALSE(uci->controllerModel);
  EXPECT_EQ(uci->controllerBasePos, vt::Vec3(1, 2, 3));
}

// A component that stands in for the Earth level controller's reaction to a new input kind.
struct KindListener : vt::Component {
  // Counts the notifications, so a test can tell a real switch from a kind that was merely kept.
  int switches = 0;
  // Registered by name, which lets the input component reach the operation without knowing this
  // type.
  KindListener() { defineOperation("switchOVRControllerType", &KindListener::onSwitch); }
  void onSwitch() { ++switches; }
};

// Walks through none, headset touchpad, hand remote and headset touchpad again. Only the second
// and third steps change the kind, so the listener ends at 2.
TEST_F(InputTest, kindSwitchesForwardOnlyWhileAllowed) {
  auto* listener = world.createObject("controller")->addComponent<KindListener>();
  // A phone-based model, needed because the headset touchpad is accepted as a kind only on those.
  vr->setHeadsetModel(vt::HeadsetModel::R322);
  vr->setController(vt::VrController::None);
  makeInput();
  frames(2);
  EXPECT_EQ(uci->ovrControllerType(), "none");

  vr->setController(vt::VrController::HeadsetTouchpad);
  frames(1);
  EXPECT_EQ(uci->ovrControllerType(), "gearHeadMountedControl");
  EXPECT_FALSE(uci->makeHandMoveWithController);
  EXPECT_TRUE(uci->allowHeadMountedSwipeDownMenu);

  vr->setController(vt::VrController::LeftRemote);
  frames(1);
  EXPECT_EQ(uci->ovrControllerType(), "gearTouchController");
  EXPECT_TRUE(uci->makeHandMoveWithController);
  EXPECT_FALSE(uci->allowHeadMountedSwipeDownMenu);
  EXPECT_TRUE(logged(" Switched to gearTouchController"));

  vr->setController(vt::VrController::HeadsetTouchpad);
  frames(2);
  EXPECT_EQ(uci->ovrControllerType(), "gearTouchController") << "never back to the headset touchpad";
  EXPECT_EQ(listener->switches, 2);
}

TEST_F(InputTest, noSwitchWhileNotAllowedNorForTheStandaloneHeadsetsTouchpad) {
  vr->setHeadsetModel(vt::HeadsetModel::OculusGo);
  vr->setController(vt::VrController::HeadsetTouchpad);
  makeInput();
  frames(2);
  EXPECT_EQ(uci->ovrControllerType(), "none") << "only the phone-based headsets have a side touchpad";

  // The remote stays connected while switching is off. It is taken up one frame after the flag
  // returns, so the step looks at the present controller and does not need a fresh connection.
  uci->allowControllerSwitch = false;
  vr->setController(vt::VrController::RightRemote);
  frames(2);
  EXPECT_EQ(uci->ovrControllerType(), "none");
  uci->allowControllerSwitch = true;
  frames(1);
  EXPECT_EQ(uci->ovrControllerType(), "gearTouchController");
}

TEST_F(InputTest, switchNotifiesNobodyWithoutTheEarthController) {
  // The object is there but carries no component with the switch operation; the kind must change
  // all the same.
  world.createObject("controller");
  vr->setController(vt::VrController::RightRemote);
  makeInput();
  frames(1);
  EXPECT_EQ(uci->ovrControllerType(), "gearTouchController");
}

TEST_F(InputTest, desktopKeysPickTheKind) {
  useDesktop();
  makeInput();
  // The desktop stand-in reports a right-hand remote, so the hand controller is found at once.
  frames(1);
  EXPECT_EQ(uci->ovrControllerType(), "gearTouchController");
}

// Forward is towards smaller x. From a start at 500, reaching 430 (70) is too little, 380 (120)
// starts thrust, going back to 430 keeps it and 460 (40) ends it. The gap between starting and
// stopping keeps a finger near one limit from flickering between the two.
TEST_F(InputTest, headsetSwipesSetThrustWithHysteresis) {
  vr->setController(vt::VrController::HeadsetTouchpad);
  makeInput();
  useKind("gearHeadMountedControl");
  // Runs a frame after each move, because thrust is worked out per frame from the current position
  // and the one where the touch began.
  auto swipeTo = [&](float x) {
    keys().setMousePosition({x, 300});
    frames(1);
  };
  // Set before the button goes down, so that the touch begins at 500.
  keys().setMousePosition({500, 300});
  keys().setMouseButton(0, true);
  frames(1);
  EXPECT_EQ(uci->initialTouchPos, vt::Vec2(500, 300));
  EXPECT_FALSE(uci->thrustFoward || uci->thrustBackwards) << "a touch coming down is no swipe";

  swipeTo(430);  // 70 forward from rest: not yet
  EXPECT_FALSE(uci->thrustFoward || uci->thrustBackwards);
  swipeTo(380);  // 120
  EXPECT_TRUE(uci->thrustFoward);
  EXPECT_FALSE(uci->thrustBackwards);
  EXPECT_TRUE(uci->commandThrustForward());
  swipeTo(430);  // back to 70: keeps thrusting
  EXPECT_TRUE(uci->thrustFoward);
  swipeTo(460);  // within 50: stops
  EXPECT_FALSE(uci->thrustFoward);

  swipeTo(620);  // 120 the other way
  EXPECT_TRUE(uci->thrustBackwards);
  EXPECT_TRUE(uci->commandThrustBackwards());
  // 70 from the start again: the wider starting distance and the narrower stopping distance hold
  // in this direction too.
  swipeTo(570);
  EXPECT_TRUE(uci->thrustBackwards);
  // The finger is still 70 away, so it is the lift that ends the thrust.
  keys().setMouseButton(0, false);
  frames(1);
  EXPECT_FALSE(uci->thrustBackwards);
  EXPECT_FALSE(uci->thrustFoward);

  // The next touch far from where the last one began, held still there.
  keys().setMousePosition({100, 300});
  // The new touch starts at 100, so 160 is only 60 away. Measured from the old start at 500 it
  // would be 340 and would thrust forward.
  keys().setMouseButton(0, true);
  frames(1);
  swipeTo(160);
  EXPECT_FALSE(uci->thrustFoward || uci->thrustBackwards) << "swipes count from this touch's own start";
}

TEST_F(InputTest, headsetSwipeDownOpensTheMenuOnlyWhileAllowed) {
  vr->setController(vt::VrController::HeadsetTouchpad);
  makeInput();
  useKind("gearHeadMountedControl");
  // Set after useKind, so that anything choosing a kind does to the flag has already happened.
  // With the flag on, the same button opens the menu.
  uci->allowHeadMountedSwipeDownMenu = false;
  vr->setButton(vt::VrButton::DpadDown, true);
  frames(1);
  EXPECT_FALSE(uci->menuButtonClick());
}

// For the hand controller each axis from -1 to 1 becomes 0 to 1, with y turned over so that 0 is
// the top: x = 0.5 / 2 + 0.5 = 0.75, and y = -1 gives 1.
TEST_F(InputTest, touchPadPositionPerKind) {
  vr->setController(vt::VrController::RightRemote);
  makeInput();
  useKind("gearTouchController");
  vr->setAxis({-1, 1});
  frames(1);
  EXPECT_EQ(uci->touchPadPosition(), vt::Vec2(0, 0)) << "top left of the pad";
  vr->setAxis({0.5f, -1});
  frames(1);
  EXPECT_EQ(uci->touchPadPosition(), vt::Vec2(0.75f, 1));

  useKind("gearHeadMountedControl");
  keys().setMousePosition({375, 150});
  frames(1);
  // With the headset touchpad the result is not confined to 0 to 1, as the negative y shows.
  EXPECT_EQ(uci->touchPadPosition(), vt::Vec2(0.5f, -0.2f));
  useKind("none");
  EXPECT_EQ(uci->touchPadPosition(), vt::Vec2(0));
}

TEST_F(InputTest, controllerOrientationOnlyFromTheHandController) {
  vr->setController(vt::VrController::RightRemote);
  const vt::Quat turned = vt::math::euler(10, 20, 0);
  vr->setControllerRotation(turned);
  makeInput();
  useKind("gearTouchController");
  frames(1);
  EXPECT_NEAR(vt::math::angle(uci->controllerOrientation(), turned), 0, 1e-3);
  // The scripted rotation stays set, so the identity comes from the kind and not from the headset.
  useKind("gearHeadMountedControl");
  EXPECT_EQ(uci->controllerOrientation(), vt::math::identity());
}

TEST_F(InputTest, handedness) {
  makeInput();
  useKind("gearTouchController");
  const struct {
    vt::VrControllerSet connected;
    const char* want;
  } rows[] = {
      {vt::bit(vt::VrController::LeftRemote), "Left"},
      {vt::bit(vt::VrController::RightRemote), "Right"},
      {vt::bit(vt::VrController::LeftRemote) | vt::bit(vt::VrController::RightRemote), "Left"},
      {vt::bit(vt::VrController::HeadsetTouchpad), "none"},
  };
  // The second argument stays None, so the answer rests on the connected set. With both remotes
  // connected, left wins.
  for (const auto& r : rows) {
    vr->setControllers(r.connected, vt::VrController::None);
    frames(1);
    EXPECT_EQ(uci->handed(), r.want) << r.connected;
  }
  // A left remote is connected, so "none" below can only come from the kind.
  vr->setController(vt::VrController::LeftRemote);
  frames(1);
  useKind("gearHeadMountedControl");
  EXPECT_EQ(uci->handed(), "none");
}

TEST_F(InputTest, handednessOnTheDesktopIsRight) {
  useDesktop();
  makeInput();
  useKind("gearTouchController");
  frames(1);
  EXPECT_EQ(uci->handed(), "Right");
  useKind("none");
  EXPECT_EQ(uci->handed(), "none");
}

// The head turns 0.2 degrees for each unit of mouse movement: 50 to the right adds 10 to the yaw
// of 20, and 20 down in y makes a pitch of 4.
TEST_F(InputTest, desktopHeadLookWithLeftAltAndTheMouse) {
  useDesktop();
  vt::Object* head = world.createObject("CenterEyeAnchor");
  head->setLocalEulerAngles({0, 20, 0});
  makeInput();
  keys().setMousePosition({100, 100});
  frames(1);
  // A frame with the key down and the mouse still, so the movement that follows is counted from
  // (100, 100).
  keys().setKey(vt::Key::LeftAlt, true);
  frames(1);
  keys().setMousePosition({150, 80});
  frames(1);
  const vt::Vec3 e = head->localEulerAngles();
  EXPECT_NEAR(e.x, 4, 1e-3);
  EXPECT_NEAR(e.y, 30, 1e-3);
  keys().setKey(vt::Key::LeftAlt, false);
  keys().setMousePosition({400, 400});
  frames(1);
  EXPECT_NEAR(head->localEulerAngles().y, 30, 1e-3) << "the mouse alone does not turn the head";
}

// The world position does change: with local (0, 1, 0) kept, t moves to (5, 1, 0) under b. Its
// local rotation has to become -60 degrees about y, since b adds 90 and the world angle must stay
// 30.
TEST_F(InputTest, changeParentKeepsLocalPositionAndWorldOrientation) {
  makeInput();
  vt::Object* a = world.createObject("a");
  vt::Object* b = world.createObject("b");
  b->setPosition({5, 0, 0});
  b->setEulerAngles({0, 90, 0});
  vt::Object* t = world.createObject("t", a);
  t->setLocalPosition({0, 1, 0});
  t->setEulerAngles({0, 30, 0});
  uci->changeParentKeepLocalPos(t, b);
  EXPECT_EQ(t->parent(), b);
  EXPECT_NEAR(glm::length(t->localPosition() - vt::Vec3(0, 1, 0)), 0, 1e-5);
  EXPECT_NEAR(vt::math::angle(t->rotation(), vt::math::euler(0, 30, 0)), 0, 1e-3);
}

TEST_F(InputTest, pointerVisibleShowsPointerAndModelPerKind) {
  vt::Object* pointer = world.createObject("OVRControllerPointer");
  auto* line = pointer->addComponent<vt::LineRenderer>();
  vt::Object* model = world.createObject("OVRController");
  makeInput();
  useKind("gearTouchController");
  uci->pointerVisible(false);
  EXPECT_FALSE(pointer->activeSelf());
  EXPECT_FALSE(line->enabled());
  EXPECT_FALSE(model->activeSelf());
  uci->pointerVisible(true);
  EXPECT_TRUE(pointer->activeSelf());
  EXPECT_TRUE(line->enabled());
  EXPECT_TRUE(model->activeSelf());

  useKind("gearHeadMountedControl");
  // Asking for visible does not show everything with this kind: the ray and the model were on
  // before the call and must go off.
  uci->pointerVisible(true);
  EXPECT_TRUE(pointer->activeSelf()) << "the head's pointer stays";
  EXPECT_FALSE(line->enabled()) << "but draws no ray";
  EXPECT_FALSE(model->activeSelf()) << "no controller to show with the headset touchpad";
}

// The renderers sit at two depths, with tip below laser, so the switch has to reach the whole
// subtree. The pointer object itself stays active, unlike on the Oculus rig.
TEST_F(InputTest, pointerVisibleOnTheDaydreamRigSwitchesItsRenderers) {
  vt::Object* pointer = world.createObject("daydreamPointer");
  auto* body = world.createObject("controllerBody", pointer)->addComponent<vt::MeshRenderer>();
  vt::Object* laser = world.createObject("laser", pointer);
  auto* line = laser->addComponent<vt::LineRenderer>();
  auto* tip = world.createObject("tip", laser)->addComponent<vt::MeshRenderer>();
  makeInput("GVR");
  uci->controllerPointer = pointer;
  uci->pointerVisible(false);
  EXPECT_FALSE(body->enabled());
  EXPECT_FALSE(line->enabled());
  EXPECT_FALSE(tip->enabled());
  EXPECT_TRUE(pointer->activeSelf());
  uci->pointerVisible(true);
  EXPECT_TRUE(body->enabled() && line->enabled() && tip->enabled());
}

}  // namespace
}  // namespace game::test
