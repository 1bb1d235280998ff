#pragma once
// Desktop mode: no headset. A right-hand controller is reported connected and active, aimed where the mouse
// points through the head camera; the runtime itself reports no buttons (the game adds its desktop keys).
#include "engine/vr/VrRuntime.h"

namespace vt {

class DesktopVr : public VrRuntime {
 public:
  std::string_view backendName() const override { return "desktop"; }
  bool desktopMode() const override { return true; }

  /// Rotation in tracking space of a ray from the head through a screen point (pixels, origin bottom
  /// left) for a view of `screen` pixels with a vertical field of view in degrees.
  static Quat aimThroughScreen(const Quat& head, Vec2 pointPixels, Vec2 screen, float verticalFovDegrees);

 protected:
  void readDevice(World& world, VrDeviceState& out) override;
};

}  // namespace vt
