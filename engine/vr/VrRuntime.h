#pragma once
// The VR runtime as the game sees it. A backend (desktop, simulated, OpenXR) reads its device once per frame;
// this class latches that state, so "pressed this frame" and "released this frame" hold for exactly one frame.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/vr/VrTypes.h"

namespace vt {

class World;
class Object;

class VrRuntime {
 public:
  virtual ~VrRuntime() = default;

  /// The backend's name: "desktop", "simulated", "openxr".
  virtual std::string_view backendName() const = 0;
  /// True when running on a desktop without a headset (keyboard and mouse stand in).
  virtual bool desktopMode() const { return false; }
  /// Names of the VR devices the runtime supports, in preference order ("Oculus", "daydream", ...).
  virtual const std::vector<std::string>& supportedDevices() const;

  /// Reads the device and latches this frame's state (called once per frame by VrSystem, input stage).
  void sample(World& world);

  /// True while the button is held.
  bool buttonHeld(VrButton b) const { return cur_.buttons[index(b)]; }
  /// True in the one frame the button went down.
  bool buttonPressed(VrButton b) const { return cur_.buttons[index(b)] && !prev_.buttons[index(b)]; }
  /// True in the one frame the button went up.
  bool buttonReleased(VrButton b) const { return !cur_.buttons[index(b)] && prev_.buttons[index(b)]; }
  /// True while a finger rests on the touchpad.
  bool touchpadTouched() const { return cur_.touchpadTouched; }
  /// True in the one frame a touch began.
  bool touchpadTouchBegan() const { return cur_.touchpadTouched && !prev_.touchpadTouched; }
  /// True in the one frame a touch ended.
  bool touchpadTouchEnded() const { return !cur_.touchpadTouched && prev_.touchpadTouched; }
  /// Touchpad position, -1..1 on each axis (x right, y up).
  Vec2 touchpadAxis() const { return cur_.touchpadAxis; }
  /// The set of connected controllers (bits of VrController).
  VrControllerSet connectedControllers() const { return cur_.connected; }
  /// True when that controller is connected.
  bool isConnected(VrController c) const { return (cur_.connected & bit(c)) != 0; }
  /// The controller the buttons, touches and rotation come from.
  VrController activeController() const { return cur_.active; }
  /// True in the frame a remote reports it was recentred.
  bool recentredThisFrame(VrController c) const { return (cur_.recentred & bit(c)) != 0; }
  /// Local rotation of the active controller in tracking space; identity when none is active.
  Quat controllerLocalRotation() const { return cur_.controllerRotation; }
  /// The headset model.
  HeadsetModel headsetModel() const { return cur_.model; }
  /// A readable name of the headset (the model, or the backend when there is none).
  std::string headsetTypeName() const;
  /// True when the runtime tracks the head (then headPose drives the head camera).
  bool headTracked() const { return cur_.headTracked; }
  /// Head pose in tracking space (metres).
  VrPose headPose() const { return cur_.head; }
  /// Hand anchor pose in tracking space (metres).
  VrPose handAnchorPose(VrHand h) const { return cur_.hands[static_cast<size_t>(h)]; }

  /// Whether the platform's system menu may open.
  bool systemMenuEnabled() const { return systemMenu_; }
  /// Allows or blocks the platform's system menu.
  void setSystemMenuEnabled(bool on) { systemMenu_ = on; }
  /// Whether releasing the back button leaves the application (VrSystem then ends the run).
  bool backButtonLeavesApplication() const { return backLeaves_; }
  /// Makes releasing the back button leave the application (or not).
  void setBackButtonLeavesApplication(bool on) { backLeaves_ = on; }
  /// Makes the current head direction the forward direction of tracking space.
  void recenter() { onRecenter(); }

  /// The head camera object and its vertical field of view (degrees): a backend without head tracking aims
  /// the controller through this view.
  void setView(Object* head, float verticalFovDegrees);
  /// The head camera object given to setView, or nullptr.
  Object* viewHead() const { return viewHead_.get(); }
  /// Vertical field of view of the head camera in degrees (60 until set).
  float viewFieldOfView() const { return viewFov_; }

 protected:
  /// Fills `out` with the device's state for this frame.
  virtual void readDevice(World& world, VrDeviceState& out) = 0;
  /// Tracking recentre requested by the game.
  virtual void onRecenter() {}

 private:
  static size_t index(VrButton b) { return static_cast<size_t>(b); }
  VrDeviceState cur_, prev_;
  bool systemMenu_ = true;
  bool backLeaves_ = false;
  Ref<Object> viewHead_;
  float viewFov_ = 60.0f;
};

}  // namespace vt
