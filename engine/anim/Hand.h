#pragma once
// The two hands of a humanoid rig, for IK goals.

namespace vt {

enum class Hand { Left = 0, Right = 1 };

}  // namespace vt
