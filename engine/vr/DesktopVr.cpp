/*
 * Stands in for a headset by turning the mouse into a right remote. A read copies the view head's
 * local pose, casts a ray through the mouse position in that view, and uses the result as the
 * rotation of both the remote and the right hand.
 */
#include "engine/vr/DesktopVr.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/vr/HandAnchors.h"

namespace vt {

Quat DesktopVr::aimThroughScreen(const Quat& head, Vec2 point, Vec2 screen, float fov) {
  if (screen.x <= 0 || screen.y <= 0) return head;
  float tanHalf = std::tan(fov * 0.5f * math::kDeg2Rad);
  float aspect = screen.x / screen.y;
  // Maps pixels to -1..1: x = 1920 on a 1920-wide screen gives 1, the centre gives 0.
  Vec2 ndc = point / screen * 2.0f - 1.0f;
  Vec3 dir = glm::normalize(Vec3(ndc.x * tanHalf * aspect, ndc.y * tanHalf, 1.0f));
  // Roll follows the head, so a centred mouse gives exactly the head's rotation.
  return head * math::lookRotation(dir, math::up());
}

void DesktopVr::readDevice(World& world, VrDeviceState& out) {
  out.connected = bit(VrController::RightRemote);
  out.active = VrController::RightRemote;
  out.model = HeadsetModel::None;
  out.headTracked = false;
  if (Object* head = viewHead()) {
    out.head.position = head->localPosition();
    out.head.rotation = head->localRotation();
  }
  // Needs the head pose filled in above.
  out.controllerRotation =
      aimThroughScreen(out.head.rotation, world.input().mousePosition(), world.screenSize(), viewFieldOfView());
  out.hands = restingHands(out.head, out.controllerRotation, VrController::RightRemote);
}

}  // namespace vt
