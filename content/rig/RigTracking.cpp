/*
 * Copies the runtime's poses onto the anchors and derives both eyes from the centre eye.
 */
#include "content/rig/RigTracking.h"

#include "engine/render/Camera.h"
#include "game/platform/Vr.h"

namespace content {

namespace {
void place(vt::Object* o, const platform::VrPose& p) {
  if (!o) return;
  o->setLocalPosition(p.position);
  o->setLocalRotation(p.rotation);
}
}  // namespace

void RigTracking::start() {
  // Without head tracking the runtime aims the controller through what the head camera shows.
  const vt::Camera* camera = centerEye ? centerEye->getComponent<vt::Camera>() : nullptr;
  // A head without a Camera is reported with a 60 degree field of view.
  platform::vr().setView(centerEye.get(), camera ? camera->fieldOfView : 60.0f);
}

void RigTracking::update() {
  const platform::VrRuntime& vr = platform::vr();
  if (vr.headTracked()) place(centerEye.get(), vr.headPose());
  if (centerEye) {
    // Turning the half separation with the head keeps the eyes in line when it tilts; unturned,
    // they sit 0.032 m to each side. This also runs without head tracking, so the eyes follow a
    // head moved by the game.
    const vt::Vec3 half = centerEye->localRotation() * vt::Vec3(eyeSeparation / 2, 0, 0);
    place(leftEye.get(), {centerEye->localPosition() - half, centerEye->localRotation()});
    place(rightEye.get(), {centerEye->localPosition() + half, centerEye->localRotation()});
  }
  place(leftHand.get(), vr.handAnchorPose(platform::VrHand::Left));
  place(rightHand.get(), vr.handAnchorPose(platform::VrHand::Right));
}

}  // namespace content
