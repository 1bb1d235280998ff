#pragma once
// What a VR runtime reports: buttons, the touchpad, controllers, the headset model and tracked poses.
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/core/Math.h"

namespace vt {

/// Buttons of the active controller (the headset's own touchpad reports its swipe down as DpadDown).
enum class VrButton : int { TouchpadClick, Trigger, Back, DpadDown, Count };

/// Controllers, usable as bits of a set.
enum class VrController : uint32_t { None = 0, LeftRemote = 1, RightRemote = 2, HeadsetTouchpad = 4 };
using VrControllerSet = uint32_t;
/// The set holding only `c`.
constexpr VrControllerSet bit(VrController c) { return static_cast<VrControllerSet>(c); }

/// Headset models: the standalone headset, the phone-based models R320 to R325, or none.
enum class HeadsetModel : int { None, OculusGo, R320, R321, R322, R323, R324, R325 };
/// True for the phone-based models R320 to R325.
constexpr bool isPhoneBased(HeadsetModel m) { return m >= HeadsetModel::R320 && m <= HeadsetModel::R325; }
/// "none", "OculusGo", "R320" ... "R325".
std::string_view headsetModelName(HeadsetModel m);
/// The model of a name (case-insensitive; "go" for OculusGo); false when unknown.
bool headsetModelFromName(std::string_view name, HeadsetModel& out);
/// "none", "left", "right", "touchpad".
std::string_view controllerName(VrController c);

enum class VrHand : int { Left, Right };

/// A pose in the runtime's tracking space (metres, rotation).
struct VrPose {
  Vec3 position{0};
  Quat rotation{1, 0, 0, 0};
};

/// One frame of device state, as a backend reads it.
struct VrDeviceState {
  std::array<bool, static_cast<size_t>(VrButton::Count)> buttons{};
  bool touchpadTouched = false;
  /// Touchpad position, -1..1 on each axis (x right, y up).
  Vec2 touchpadAxis{0};
  VrControllerSet connected = 0;
  VrController active = VrController::None;
  /// Remotes that report a recentre in this frame (an event, not a held state).
  VrControllerSet recentred = 0;
  /// Local rotation of the active controller in tracking space.
  Quat controllerRotation{1, 0, 0, 0};
  HeadsetModel model = HeadsetModel::None;
  /// Whether the runtime tracks the head; without tracking the game moves the head itself.
  bool headTracked = false;
  VrPose head;
  std::array<VrPose, 2> hands{};
};

}  // namespace vt
