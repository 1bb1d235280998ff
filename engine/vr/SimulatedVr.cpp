/*
 * Plays a headset from a script: setters write into one stored state, and the read copies that
 * state out, so changes show up at the next sample. Head rotation and hands are worked out during
 * the read.
 */
#include "engine/vr/SimulatedVr.h"

#include <algorithm>
#include <memory>

#include "engine/core/World.h"
#include "engine/vr/VrSystem.h"
#include "engine/vr/HandAnchors.h"

namespace vt {

SimulatedVr& SimulatedVr::install(World& world) {
  auto sim = std::make_unique<SimulatedVr>();
  // Taken before the move below empties `sim`; valid as long as the world's VR system keeps this
  // runtime.
  SimulatedVr& raw = *sim;
  world.installSystem(std::make_unique<VrSystem>(world, std::move(sim)));
  return raw;
}

SimulatedVr::SimulatedVr() {
  raw_.model = HeadsetModel::OculusGo;
  raw_.headTracked = true;
  // Eye height of a seated player above the tracking origin.
  raw_.head.position = Vec3(0, 0.6f, 0);
}

void SimulatedVr::setAxis(Vec2 axis) { raw_.touchpadAxis = glm::clamp(axis, Vec2(-1.0f), Vec2(1.0f)); }

void SimulatedVr::setController(VrController c) { setControllers(bit(c), c); }

void SimulatedVr::setControllers(VrControllerSet connected, VrController active) {
  raw_.connected = connected;
  raw_.active = active;
}

void SimulatedVr::setHeadLook(float yawDegrees, float pitchDegrees) {
  yaw_ = yawDegrees;
  pitch_ = pitchDegrees;
}

void SimulatedVr::pressRecentre() {
  // Masked to the two remotes, so a connected touchpad never reports a recentre.
  raw_.recentred = raw_.connected & (bit(VrController::LeftRemote) | bit(VrController::RightRemote));
  onRecenter();
}

void SimulatedVr::onRecenter() { yawOffset_ = yaw_; }

void SimulatedVr::readDevice(World&, VrDeviceState& out) {
  // A recentre at yaw 90 followed by a look to 120 gives 30; pitch is not offset.
  raw_.head.rotation = math::euler(pitch_, yaw_ - yawOffset_, 0);
  out = raw_;
  // Changes the copy only, so the stored rotation returns with the next active controller.
  if (out.active == VrController::None) out.controllerRotation = math::identity();
  out.hands = restingHands(out.head, out.controllerRotation, out.active);
  // A recentre is an event: reported once.
  raw_.recentred = 0;
}

}  // namespace vt
