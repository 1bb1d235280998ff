/*
 * Converts headset models and controllers to names, and model names back to values, ignoring case.
 */
#include "engine/vr/VrTypes.h"

#include <cctype>
#include <string>

namespace vt {
namespace {
// Indexed by the enum's value, so the order must match HeadsetModel: entry 3 is R321.
constexpr std::array<std::string_view, 8> kModelNames{"none", "OculusGo", "R320", "R321", "R322", "R323", "R324", "R325"};

bool equalsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}
}  // namespace

std::string_view headsetModelName(HeadsetModel m) { return kModelNames[static_cast<size_t>(m)]; }

bool headsetModelFromName(std::string_view name, HeadsetModel& out) {
  // The short form is not in the table, so it needs its own check.
  if (equalsNoCase(name, "go")) {
    out = HeadsetModel::OculusGo;
    return true;
  }
  for (size_t i = 0; i < kModelNames.size(); ++i)
    if (equalsNoCase(name, kModelNames[i])) {
      // The inverse of headsetModelName: "r321" matches entry 3. "none" also counts as a known
      // name.
      out = static_cast<HeadsetModel>(i);
      return true;
    }
  // `out` is left untouched here.
  return false;
}

std::string_view controllerName(VrController c) {
  switch (c) {
    case VrController::LeftRemote: return "left";
    case VrController::RightRemote: return "right";
    case VrController::HeadsetTouchpad: return "touchpad";
    case VrController::None: break;
  }
  // Also reached by a value that combines several controller bits.
  return "none";
}

}  // namespace vt
