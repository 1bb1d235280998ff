/*
 * Turns remote, headset touchpad and desktop input into one set of answers. Init reads the scene's
 * rig into controllerType, and until it has found one, update does nothing. Each update then
 * tracks headset swipes, looks for a change of input kind and turns the desktop camera, in that
 * order. The queries pick their source through handKind and headKind, which need both the "OVR"
 * rig and a found kind; on the "GVR" rig both are false. Swipes reach the thrust queries through
 * the flags thrustFoward and thrustBackwards.
 */
#include "game/input/uniControllerInput.h"

#include "engine/automation/Json.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "game/input/systemMenu.h"
#include "game/platform/Vr.h"
#include "game/player/playerControl.h"

namespace game {

namespace {
// Touchpad presses below this height of the pad (0 at the top) thrust forward, above it backwards.
constexpr float kThrustSplit = 0.75f;
// Reported units of the headset touchpad (it reports as a mouse) per unit of touchPadPosition.
constexpr float kHeadPadScale = 750.0f;
// Headset-touchpad swipe hysteresis, in reported units: past the outer value a swipe sets thrust, inside the
// inner one it stops; in between the flags keep their value.
constexpr float kSwipeOn = 100.0f;
constexpr float kSwipeOff = 50.0f;
// Desktop head look: mouse pixels per degree.
constexpr float kMousePixelsPerDegree = 5.0f;

using platform::VrButton;
using platform::VrController;

bool held(VrButton b) { return platform::vr().buttonHeld(b); }
bool pressed(VrButton b) { return platform::vr().buttonPressed(b); }
bool released(VrButton b) { return platform::vr().buttonReleased(b); }
bool connected(VrController c) { return platform::vr().isConnected(c); }
// Compares the whole connection mask, so a second connected controller makes this false where
// connected() is still true.
bool connectedExactly(VrController c) { return platform::vr().connectedControllers() == vt::bit(c); }
VrController activeController() { return platform::vr().activeController(); }
// A null object or one without the renderer is skipped, so callers can pass the result of a lookup
// straight in.
void showMesh(vt::Object* o, bool on) {
  if (auto* r = o ? o->getComponent<vt::MeshRenderer>() : nullptr) r->setEnabled(on);
}
void showLine(vt::Object* o, bool on) {
  if (auto* l = o ? o->getComponent<vt::LineRenderer>() : nullptr) l->setEnabled(on);
}
}  // namespace

void uniControllerInput::Init() {
  vt::logf("DEVICE TYPE: {}", platform::vr().headsetTypeName());
  if (vt::Object* ph = vt::find("playerHandle")) playerControl = ph->getComponent<game::playerControl>();
  if (vt::find("GVR")) {
    controllerType = "GVR";
    platform::vr().setBackButtonLeavesApplication(true);
    vrCamera = vt::find("Main Camera");
    vt::Log::line("UCI INIT for GVR");
    makeHandMoveWithController = true;
    initiated = true;
  }
  // Not an else: if a scene holds both rig objects, this block runs last and its controllerType
  // and vrCamera replace those set above.
  if (vt::find("OVR")) {
    controllerType = "OVR";
    controllerPointer = vt::find("OVRControllerPointer");
    vrCamera = vt::find("CenterEyeAnchor");
    controllerModel = vt::find("OVRController");
    if (controllerModel) controllerBasePos = controllerModel->localPosition();
    vt::Object* rig = vt::find("OVRCameraRig");
    OVRMenu = rig ? rig->getComponent<systemMenu>() : nullptr;
    vt::Log::line("UCI INIT for OVR");
    if (_ovrControllerType.empty()) makeHandMoveWithController = true;
    // The kind outlives the scene, so a headset touchpad found earlier has its flags set again for
    // the new rig.
    if (_ovrControllerType == "gearHeadMountedControl") {
      makeHandMoveWithController = false;
      allowHeadMountedSwipeDownMenu = true;
    }
    initiated = true;
  }
}

void uniControllerInput::start() {
  allowControllerSwitch = true;
  _ovrControllerType = "none";
}

void uniControllerInput::update() {
  if (!initiated) return;
  trackHeadsetSwipes();
  switchControllerKind();
  desktopHeadLook();
}

// Example: a touch starts at x = 500. At 380 the distance is 120 and forward thrust starts; back
// at 430 it is 70, between the two limits, and thrust goes on; at 460 it is 40 and thrust stops.
void uniControllerInput::trackHeadsetSwipes() {
  if (_ovrControllerType != "gearHeadMountedControl") return;
  const vt::Vec2 mouse = vt::Input::mousePosition();
  if (vt::Input::getMouseButtonDown(0)) {
    thrustFoward = thrustBackwards = false;
    initialTouchPos = mouse;
  }
  if (vt::Input::getMouseButtonUp(0)) thrustFoward = thrustBackwards = false;
  if (vt::Input::getMouseButton(0)) {
    // Measured from this touch's own start: a new touch must not swipe from where the last one began.
    const float d = initialTouchPos.x - mouse.x;
    if (d < -kSwipeOn) {
      thrustFoward = false;
      thrustBackwards = true;
    }
    if (d > kSwipeOn) {
      thrustFoward = true;
      thrustBackwards = false;
    }
    if (d > -kSwipeOff && d < kSwipeOff) thrustFoward = thrustBackwards = false;
  }
}

// The kind only moves forward here: from none to the headset pad or the remote, and from the
// headset pad to the remote. Once a remote is found, neither block runs again unless the kind is
// set from outside. Both blocks can pass in one call; the remote then wins and two notifications
// go out.
void uniControllerInput::switchControllerKind() {
  if (controllerType != "OVR" || !allowControllerSwitch) return;
  const bool desktop = platform::desktopMode();
  if (_ovrControllerType != "gearHeadMountedControl" && _ovrControllerType != "gearTouchController") {
    const bool headsetPad =
        activeController() == VrController::HeadsetTouchpad && vt::isPhoneBased(platform::vr().headsetModel());
    if (headsetPad || (desktop && vt::Input::getKey(vt::Key::H))) {
      makeHandMoveWithController = false;
      allowHeadMountedSwipeDownMenu = true;
      _ovrControllerType = "gearHeadMountedControl";
      // Sent after the flags and the kind are set, so whoever reacts already reads the new state.
      notifyKindSwitch();
    }
  }
  if (_ovrControllerType != "gearTouchController") {
    const VrController active = activeController();
    const bool remote = connected(VrController::RightRemote) || connected(VrController::LeftRemote) ||
                        connectedExactly(VrController::RightRemote) || connectedExactly(VrController::LeftRemote) ||
                        active == VrController::LeftRemote || active == VrController::RightRemote;
    if (remote || (desktop && vt::Input::getKey(vt::Key::G))) {
      vt::Log::line(" Switched to gearTouchController");
      makeHandMoveWithController = true;
      allowHeadMountedSwipeDownMenu = false;
      _ovrControllerType = "gearTouchController";
      notifyKindSwitch();
    }
  }
}

void uniControllerInput::notifyKindSwitch() {
  // Only the Earth level controller reacts to a new input kind; it names the operation so we need not know it.
  vt::Object* c = vt::find("controller");
  if (!c) return;
  // Offers the operation to the live components in turn and stops at the first one that accepts
  // it.
  for (auto& comp : c->components())
    if (!comp->isDestroyed() && comp->runOperation("switchOVRControllerType")) return;
}

void uniControllerInput::desktopHeadLook() {
  if (!platform::desktopMode() || controllerType == "GVR" || !vrCamera) return;
  const vt::Vec2 mouse = vt::Input::mousePosition();
  // The look is measured from the rotation and mouse position at the key press, not from the last
  // frame, so nothing accumulates while the key is held and a new press continues from the current
  // view.
  if (vt::Input::getKeyDown(vt::Key::LeftAlt)) {
    editorStartHeadRotation = vrCamera->localEulerAngles();
    editorMouseStartPosition = mouse;
  }
  if (vt::Input::getKey(vt::Key::LeftAlt)) {
    // Vertical mouse movement turns about x, horizontal about y. From (400, 300) to (450, 275)
    // gives (25, 50, 0), which adds 5 and 10 degrees.
    const vt::Vec3 look(editorMouseStartPosition.y - mouse.y, mouse.x - editorMouseStartPosition.x, 0);
    vrCamera->setLocalEulerAngles(editorStartHeadRotation + look / kMousePixelsPerDegree);
  }
}

// --- queries ---

bool uniControllerInput::commandThrustForward() const {
  bool r = false;
  // The trigger thrusts forward wherever the thumb rests; only a pad click is divided by height.
  if (handKind())
    r = (held(VrButton::TouchpadClick) && touchPadPosition().y < kThrustSplit) || held(VrButton::Trigger);
  else if (headKind())
    r = thrustFoward;
  // Desktop keys are added to the device's answer, so they work even before any input kind is
  // found.
  if (platform::desktopMode()) r = r || vt::Input::getKey(vt::Key::UpArrow) || vt::Input::getMouseButton(0);
  return r;
}

bool uniControllerInput::commandThrustBackwards() const {
  bool r = false;
  // Both comparisons are strict, so a click at exactly 0.75 gives neither direction. With the
  // trigger held, a click beyond the split makes both thrust queries true.
  if (handKind())
    r = held(VrButton::TouchpadClick) && touchPadPosition().y > kThrustSplit;
  else if (headKind())
    r = thrustBackwards;
  if (platform::desktopMode()) r = r || vt::Input::getKey(vt::Key::DownArrow) || vt::Input::getMouseButton(1);
  return r;
}

bool uniControllerInput::touchPadClick() const {
  if (handKind()) return held(VrButton::TouchpadClick) || held(VrButton::Trigger);
  if (headKind()) return vt::Input::getMouseButton(0);
  return false;
}

// True in each frame while the pad is held, not just the first; unlike touchPadClick it ignores
// the trigger.
bool uniControllerInput::touchPadButtonDown() const {
  bool r = false;
  if (handKind())
    r = held(VrButton::TouchpadClick);
  else if (headKind())
    r = vt::Input::getMouseButton(0);
  if (platform::desktopMode()) r = r || vt::Input::getKey(vt::Key::Space);
  return r;
}

bool uniControllerInput::touchPadButtonUp() const {
  bool r = false;
  if (handKind())
    r = released(VrButton::TouchpadClick) || released(VrButton::Trigger);
  else if (headKind())
    r = vt::Input::getMouseButtonUp(0);
  if (platform::desktopMode()) r = r || vt::Input::getKeyUp(vt::Key::Space);
  return r;
}

// The three touch queries need a found kind, so touchPadDragClass gets no touches from them on the
// "GVR" rig.
bool uniControllerInput::touchPadTouchDown() const {
  return (handKind() || headKind()) && platform::vr().touchpadTouchBegan();
}
bool uniControllerInput::touchPadIsTouching() const {
  return (handKind() || headKind()) && platform::vr().touchpadTouched();
}
bool uniControllerInput::touchPadTouchUp() const {
  return (handKind() || headKind()) && platform::vr().touchpadTouchEnded();
}

vt::Vec2 uniControllerInput::touchPadPosition() const {
  if (handKind()) {
    const vt::Vec2 a = platform::vr().touchpadAxis();
    // Maps an axis of -1..1 to 0..1 and flips y. An axis of (0, -0.6) becomes (0.5, 0.8), which
    // lies past the thrust split and so means backwards.
    return {a.x * 0.5f + 0.5f, 1.0f - (a.y * 0.5f + 0.5f)};
  }
  if (headKind()) {
    const vt::Vec2 m = vt::Input::mousePosition();
    // No clamping here, and y changes sign: a mouse at (375, 150) gives (0.5, -0.2).
    return {m.x / kHeadPadScale, m.y / -kHeadPadScale};
  }
  return vt::Vec2(0);
}

bool uniControllerInput::menuButtonClick() const {
  if (platform::desktopMode() && vt::Input::getKeyUp(vt::Key::C)) {
    vt::Log::line("editor - open close control panel");
    return true;
  }
  // For a remote this is the same event as in backButtonUp, so one release answers both queries.
  if (handKind()) return released(VrButton::Back);
  if (headKind()) return allowHeadMountedSwipeDownMenu && pressed(VrButton::DpadDown);
  return false;
}

bool uniControllerInput::backButtonUp() const {
  if (handKind() || headKind()) return released(VrButton::Back);
  // Backspace stands in for the back button only while no input kind has been found, whatever the rig.
  const bool kindKnown = _ovrControllerType == "gearTouchController" || _ovrControllerType == "gearHeadMountedControl";
  return platform::desktopMode() && !kindKnown && vt::Input::getKeyUp(vt::Key::Backspace);
}

bool uniControllerInput::recentered() {
  bool r = false;
  if (controllerType == "GVR") {
    // The flag is cleared by the first reader; a second call in the same frame gets false unless
    // the flag is set again.
    r = recentlyRecentered;
    recentlyRecentered = false;
  } else if (handKind()) {
    r = platform::vr().recentredThisFrame(VrController::RightRemote) ||
        platform::vr().recentredThisFrame(VrController::LeftRemote);
  }
  if (platform::desktopMode()) r = r || vt::Input::getKeyUp(vt::Key::C);
  return r;
}

vt::Quat uniControllerInput::controllerOrientation() const {
  return handKind() ? platform::vr().controllerLocalRotation() : vt::math::identity();
}

std::string uniControllerInput::handed() const {
  if (!handKind()) return "none";
  // A desktop remote can be switched on by a key with no device connected, so the platform is not
  // asked.
  if (platform::desktopMode()) return "Right";
  // Left is tested first and wins when both remotes are connected.
  if (connected(VrController::LeftRemote)) return "Left";
  if (connected(VrController::RightRemote)) return "Right";
  return "none";
}

// --- pointer and controller model ---

void uniControllerInput::pointerVisible(bool state) {
  // On this rig only the renderers are switched and the pointer objects stay active; the other
  // branches also activate or deactivate the pointer object itself.
  if (controllerType == "GVR") {
    if (controllerPointer) {
      vt::Object* second = controllerPointer->child(1);
      showMesh(controllerPointer->child(0), state);
      showMesh(second ? second->child(0) : nullptr, state);
      showLine(second, state);
    }
    if (playerControl) {
      playerControl->enableHandToController = state;
      playerControl->grabControllerAnim(state);
    }
  } else if (handKind()) {
    if (controllerPointer) {
      showLine(controllerPointer.get(), state);
      controllerPointer->setActive(state);
    }
    if (controllerModel) controllerModel->setActive(state);
    if (playerControl) {
      playerControl->enableHandToController = state;
      playerControl->grabControllerAnim(state);
    }
  } else if (headKind()) {
    if (controllerPointer) {
      // The headset pad has no hand-held device, so the line and the controller model stay off
      // whatever the state; only the pointer object follows it.
      showLine(controllerPointer.get(), false);
      controllerPointer->setActive(state);
    }
    if (controllerModel) controllerModel->setActive(false);
  }
}

void uniControllerInput::changeParentKeepLocalPos(vt::Object* target, vt::Object* newParent) {
  if (!target) return;
  // Read before the re-parenting, which changes the local position to keep the world pose. A local
  // (0, 0, 1) is written back as (0, 0, 1) under the new parent, so the target may move in the
  // world.
  const vt::Vec3 local = target->localPosition();
  target->setParent(newParent, true);
  target->setLocalPosition(local);
}

void uniControllerInput::describe(vt::JsonLine& j) const {
  j.add("controllerType", controllerType)
      .add("ovrControllerType", _ovrControllerType)
      .add("initiated", initiated)
      .add("allowControllerSwitch", allowControllerSwitch)
      .add("thrustFoward", thrustFoward)
      .add("thrustBackwards", thrustBackwards);
}

}  // namespace game
