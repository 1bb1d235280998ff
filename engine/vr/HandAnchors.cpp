#include "engine/vr/HandAnchors.h"

namespace vt {

std::array<VrPose, 2> restingHands(const VrPose& head, const Quat& remoteRotation, VrController active) {
  // Elbows at the sides, forearms forward: 0.2 m to each side, 0.35 m below and 0.3 m ahead of the eyes.
  std::array<VrPose, 2> hands{};
  hands[static_cast<size_t>(VrHand::Left)].position = head.position + Vec3(-0.2f, -0.35f, 0.3f);
  hands[static_cast<size_t>(VrHand::Right)].position = head.position + Vec3(0.2f, -0.35f, 0.3f);
  if (active == VrController::LeftRemote) hands[static_cast<size_t>(VrHand::Left)].rotation = remoteRotation;
  if (active == VrController::RightRemote) hands[static_cast<size_t>(VrHand::Right)].rotation = remoteRotation;
  return hands;
}

}  // namespace vt
