#pragma once
// Where backends without hand tracking put the hand anchors: resting in front of a seated player, the hand
// holding the active remote turned with it.
#include <array>

#include "engine/vr/VrTypes.h"

namespace vt {

/// Left and right hand anchor poses for a head pose and the active remote's rotation.
std::array<VrPose, 2> restingHands(const VrPose& head, const Quat& remoteRotation, VrController active);

}  // namespace vt
