/*
 * Checks the VR runtime as the rest of the engine reads it, once fed by a simulated device and
 * once by the desktop mouse. In the simulated tests, input is set on the device object, a frame is
 * run, and the result is read through the VrRuntime interface. That frame is needed because state
 * is sampled at the frame, and the one-frame signals for presses, releases and recentring are gone
 * after the next one. The desktop tests drive the mouse through the world's input and compare the
 * controller's aim with a ray worked out by hand. The last test covers choosing a backend and a
 * headset model by name.
 */
#include <gtest/gtest.h>

#include "engine/vr/DesktopVr.h"
#include "engine/vr/SimulatedVr.h"
#include "engine/vr/VrSystem.h"
#include "tests/support/World.h"

namespace vt {
namespace {

class SimulatedVrTest : public test::WorldTest {
 protected:
  SimulatedVrTest() {
    auto s = std::make_unique<SimulatedVr>();
    // The raw pointer is taken before the move, which leaves s empty. The VrSystem owns the device
    // from then on, so sim is valid only as long as that system lives.
    sim = s.get();
    world.installSystem(std::make_unique<VrSystem>(world, std::move(s)));
    vr = &world.system<VrSystem>()->runtime();
  }
  SimulatedVr* sim;
  VrRuntime* vr;
};

TEST_F(SimulatedVrTest, PressedAndReleasedAreEachTrueForExactlyOneFrame) {
  // Brings buttons and the touchpad into one shape, so the same sequence of frames checks them
  // all.
  struct Probe {
    const char* name;
    std::function<void(bool)> set;
    std::function<bool()> held, pressed, released;
  };
  std::vector<Probe> probes;
  // Each lambda takes its own copy through b = b. The loop variable is gone by the time the probes
  // run, and plain capture of a structured binding is not allowed before C++20.
  for (auto [name, b] : {std::pair{"click", VrButton::TouchpadClick}, {"trigger", VrButton::Trigger},
                         {"back", VrButton::Back}, {"dpad down", VrButton::DpadDown}})
    probes.push_back({name, [this, b = b](bool on) { sim->setButton(b, on); }, [this, b = b] { return vr->buttonHeld(b); },
                      [this, b = b] { return vr->buttonPressed(b); }, [this, b = b] { return vr->buttonReleased(b); }});
  probes.push_back({"touch", [this](bool on) { sim->setTouch(on); }, [this] { return vr->touchpadTouched(); },
                    [this] { return vr->touchpadTouchBegan(); }, [this] { return vr->touchpadTouchEnded(); }});
  for (auto& p : probes) {
    SCOPED_TRACE(p.name);
    p.set(true);
    EXPECT_FALSE(p.held()) << "state is read at the next frame, not when set";
    frames(1);
    EXPECT_TRUE(p.held());
    EXPECT_TRUE(p.pressed());
    EXPECT_FALSE(p.released());
    // Second frame with the button still down: it stays held, but the press is no longer reported.
    // Code that acts on a press therefore acts once, however long the button is kept down.
    frames(1);
    EXPECT_TRUE(p.held());
    EXPECT_FALSE(p.pressed());
    p.set(false);
    frames(1);
    EXPECT_FALSE(p.held());
    EXPECT_TRUE(p.released());
    EXPECT_FALSE(p.pressed());
    // One more frame without any change, after which the release is over too. The next probe
    // starts from a state at rest.
    frames(1);
    EXPECT_FALSE(p.released());
  }
}

TEST_F(SimulatedVrTest, ControllersRecentreAndAxis) {
  sim->setController(VrController::LeftRemote);
  // The y value is out of range on purpose: axis values are limited to -1 to 1, so -3 is read as
  // -1 while 0.5 passes unchanged.
  sim->setAxis({0.5f, -3.0f});
  frames(1);
  // Connected controllers come as a bit mask and the active one as a single value, hence bit()
  // here and the plain enumerator below.
  EXPECT_EQ(vr->connectedControllers(), bit(VrController::LeftRemote));
  EXPECT_EQ(vr->activeController(), VrController::LeftRemote);
  EXPECT_EQ(vr->touchpadAxis(), Vec2(0.5f, -1.0f));

  sim->pressRecentre();
  frames(1);
  EXPECT_TRUE(vr->recentredThisFrame(VrController::LeftRemote));
  EXPECT_FALSE(vr->recentredThisFrame(VrController::RightRemote)) << "only connected remotes report it";
  frames(1);
  EXPECT_FALSE(vr->recentredThisFrame(VrController::LeftRemote));

  // The rotation is set in the same frame as the disconnect, so the identity expected below cannot
  // come from a device that was never turned.
  sim->setControllerRotation(math::euler(0, 40, 0));
  sim->setController(VrController::None);
  frames(1);
  EXPECT_EQ(vr->connectedControllers(), 0u);
  EXPECT_EQ(vr->controllerLocalRotation(), math::identity()) << "no active controller, no rotation";
}

TEST_F(SimulatedVrTest, HeadLookAndRecentreTurnTheTrackedHead) {
  // The first value is the turn around y and the second the tilt around x, which is why 30 is
  // looked for in e.y and 10 in e.x.
  sim->setHeadLook(30, 10);
  frames(1);
  EXPECT_TRUE(vr->headTracked());
  Vec3 e = math::eulerAngles(vr->headPose().rotation);
  EXPECT_NEAR(e.y, 30, 1e-3);
  EXPECT_NEAR(e.x, 10, 1e-3);
  vr->recenter();
  frames(1);
  // Recentring clears the turn of 30 degrees but keeps the tilt of 10. The rotations are compared
  // by the angle between them, as a quaternion and its negative mean the same rotation.
  EXPECT_NEAR(math::angle(vr->headPose().rotation, math::euler(10, 0, 0)), 0, 1e-2) << "yaw is forward again";
}

TEST_F(SimulatedVrTest, BackButtonLeavesTheApplicationOnlyWhenAsked) {
  sim->setButton(VrButton::Back, true);
  frames(1);
  // A full press and release with the option still off, to show that the default never asks to
  // quit.
  sim->setButton(VrButton::Back, false);
  frames(1);
  EXPECT_FALSE(world.quitRequested());
  vr->setBackButtonLeavesApplication(true);
  sim->setButton(VrButton::Back, true);
  frames(1);
  EXPECT_FALSE(world.quitRequested()) << "leaving happens on release";
  sim->setButton(VrButton::Back, false);
  frames(1);
  EXPECT_TRUE(world.quitRequested());
}

class DesktopVrTest : public test::WorldTest {
 protected:
  // No runtime is installed beforehand, so the system sets up its own, which is the desktop one.
  DesktopVrTest() { vr = &world.ensureSystem<VrSystem>().runtime(); }
  VrRuntime* vr;
};

TEST_F(DesktopVrTest, ReportsARightControllerAndNoButtons) {
  // The mouse button is held down during the frame, yet none of the VR buttons may report it.
  world.input().setMouseButton(0, true);
  frames(1);
  EXPECT_TRUE(vr->desktopMode());
  EXPECT_EQ(vr->backendName(), "desktop");
  EXPECT_EQ(vr->connectedControllers(), bit(VrController::RightRemote));
  EXPECT_EQ(vr->activeController(), VrController::RightRemote);
  for (int b = 0; b < static_cast<int>(VrButton::Count); ++b) EXPECT_FALSE(vr->buttonHeld(static_cast<VrButton>(b)));
  EXPECT_FALSE(vr->touchpadTouched());
  EXPECT_FALSE(vr->headTracked());
}

TEST_F(DesktopVrTest, ControllerAimsWhereTheMousePointsThroughTheHead) {
  world.setScreenSize({1600, 900});
  Object* head = world.createObject("CenterEyeAnchor");
  // The head is turned by 90 degrees, so an aim that ignored the head would point the wrong way in
  // every case below.
  head->setLocalRotation(math::euler(0, 90, 0));
  vr->setView(head, 60);
  struct Case {
    Vec2 mouse;
    Vec3 dirInHead;
  };
  // The view is 60 degrees high, so its top edge is tan(30 deg) = 0.577 up at distance 1. The side
  // edge is wider by the screen's 16:9 shape: 0.577 * 16 / 9 = 1.026.
  float t = std::tan(30 * math::kDeg2Rad);
  // Centre, right edge, top edge and bottom left corner. Mouse y grows upwards: 900 on a screen
  // 900 high aims up.
  for (const Case& c : {Case{{800, 450}, {0, 0, 1}}, Case{{1600, 450}, {t * 16 / 9, 0, 1}},
                        Case{{800, 900}, {0, t, 1}}, Case{{0, 0}, {-t * 16 / 9, -t, 1}}}) {
    world.input().setMousePosition(c.mouse);
    frames(1);
    // The ray is made in the head's space and then turned into the space of the head's parent,
    // where the controller rotation is given. It is normalised because the edge rays are longer
    // than 1.
    Vec3 want = head->localRotation() * glm::normalize(c.dirInHead);
    Vec3 got = vr->controllerLocalRotation() * math::forward();
    EXPECT_NEAR(glm::distance(got, want), 0, 1e-4) << c.mouse.x << "," << c.mouse.y;
  }
  EXPECT_NEAR(vr->handAnchorPose(VrHand::Right).rotation.w, vr->controllerLocalRotation().w, 1e-6);
}

TEST(VrBackends, ChosenByName) {
  std::string note;
  EXPECT_EQ(makeVrRuntime("desktop", note)->backendName(), "desktop");
  EXPECT_EQ(makeVrRuntime("simulated", note)->backendName(), "simulated");
  EXPECT_TRUE(note.empty());
  // A known backend that cannot be used falls back to the desktop one and says so in the note,
  // which stayed empty for the choices that worked.
  EXPECT_EQ(makeVrRuntime("openxr", note)->backendName(), "desktop");
  EXPECT_NE(note.find("not built yet"), std::string::npos);
  // An unknown name gives null and no fallback, so the caller has to check the result.
  EXPECT_EQ(makeVrRuntime("steam", note), nullptr);
  HeadsetModel m;
  ASSERT_TRUE(headsetModelFromName("r323", m));
  EXPECT_TRUE(isPhoneBased(m));
  ASSERT_TRUE(headsetModelFromName("go", m));
  EXPECT_FALSE(isPhoneBased(m));
  // An unknown model name is reported through the return value, so the model may be used only
  // after a true result.
  EXPECT_FALSE(headsetModelFromName("R326", m));
}

}  // namespace
}  // namespace vt
