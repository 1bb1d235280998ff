#pragma once
// A scripted headset for tests and automation: every reported value is set from outside and latched at the
// next frame's input stage, exactly like a device would be read.
#include "engine/vr/VrRuntime.h"

namespace vt {

class World;

class SimulatedVr : public VrRuntime {
 public:
  SimulatedVr();
  /// Makes a simulated headset the world's VR runtime (tests, benchmarks) and returns it; the world owns it.
  static SimulatedVr& install(World& world);
  std::string_view backendName() const override { return "simulated"; }
  const std::vector<std::string>& supportedDevices() const override { return devices_; }

  /// Holds or releases a button from the next frame on.
  void setButton(VrButton b, bool held) { raw_.buttons[static_cast<size_t>(b)] = held; }
  /// Puts a finger on the touchpad or lifts it.
  void setTouch(bool touching) { raw_.touchpadTouched = touching; }
  /// Touchpad position, each axis clamped to -1..1.
  void setAxis(Vec2 axis);
  /// Exactly this controller is connected and active (None: nothing is connected).
  void setController(VrController c);
  /// Sets the connected set and the active controller separately.
  void setControllers(VrControllerSet connected, VrController active);
  /// The headset model the runtime reports.
  void setHeadsetModel(HeadsetModel m) { raw_.model = m; }
  /// Turns the head: yaw about up, pitch about right (degrees; positive pitch looks down).
  void setHeadLook(float yawDegrees, float pitchDegrees);
  /// The yaw (degrees) the last recentre made forward: the head faces setHeadLook's yaw minus this.
  float recentredYaw() const { return yawOffset_; }
  /// Local rotation of the active controller in tracking space.
  void setControllerRotation(const Quat& q) { raw_.controllerRotation = q; }
  /// The user recentres: connected remotes report it in the next frame and the head faces forward again.
  void pressRecentre();
  /// Device names the runtime reports as supported.
  void setSupportedDevices(std::vector<std::string> devices) { devices_ = std::move(devices); }

 protected:
  void readDevice(World& world, VrDeviceState& out) override;
  void onRecenter() override;

 private:
  VrDeviceState raw_;
  std::vector<std::string> devices_{"Oculus"};
  float yaw_ = 0, pitch_ = 0;
  float yawOffset_ = 0;
};

}  // namespace vt
