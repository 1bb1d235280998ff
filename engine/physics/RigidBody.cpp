/*
 * Records what callers ask of a body in plain fields: velocities, summed forces, move targets and
 * sleep or wake requests. Vectors with a NaN or infinite part are logged and dropped before they
 * reach a field. Velocity setters and nonzero forces also wake the body, while move targets do
 * not.
 */
#include "engine/physics/RigidBody.h"

#include <cmath>

#include "engine/automation/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace vt {

void RigidBody::awake() { world().ensureSystem<PhysicsWorld>().add(*this); }

void RigidBody::describe(JsonLine& j) const {
  j.add("velocity", velocity_);
  j.add("angularVelocity", angularVelocity_);
}

bool RigidBody::validVector(const Vec3& v, const char* what) const {
  if (std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) return true;
  logf("physics: {} ({}, {}, {}) on \"{}\" is not finite; ignored", what, v.x, v.y, v.z,
       object() ? object()->name() : "?");
  return false;
}

void RigidBody::setKinematic(bool on) { kinematic_ = on; }

void RigidBody::setVelocity(const Vec3& v) {
  if (!validVector(v, "velocity")) return;
  velocity_ = v;
  wakeUp();
}

void RigidBody::setAngularVelocity(const Vec3& w) {
  if (!validVector(w, "angular velocity")) return;
  angularVelocity_ = w;
  wakeUp();
}

// The mode's enum value picks the slot, so ForceMode and the two arrays must keep the same order.
// Two Impulse calls with (1, 0, 0) leave (2, 0, 0) in force_[2].
void RigidBody::accumulate(const Vec3& amount, ForceMode mode, bool angular) {
  (angular ? torque_ : force_)[static_cast<int>(mode)] += amount;
  if (amount != Vec3(0)) wakeUp();
}

void RigidBody::addForce(const Vec3& force, ForceMode mode) {
  if (validVector(force, "force")) accumulate(force, mode, false);
}

void RigidBody::addRelativeForce(const Vec3& force, ForceMode mode) {
  // Turned to world axes with the rotation at the time of the call; later turns do not redirect
  // it.
  if (validVector(force, "force") && object()) accumulate(object()->rotation() * force, mode, false);
}

void RigidBody::addTorque(const Vec3& torque, ForceMode mode) {
  if (validVector(torque, "torque")) accumulate(torque, mode, true);
}

void RigidBody::addRelativeTorque(const Vec3& torque, ForceMode mode) {
  if (validVector(torque, "torque") && object()) accumulate(object()->rotation() * torque, mode, true);
}

void RigidBody::movePosition(const Vec3& p) {
  if (!validVector(p, "move target")) return;
  moveTarget_ = p;
  hasMoveTarget_ = true;
}

void RigidBody::moveRotation(const Quat& q) {
  // A near-zero quaternion has no direction, and normalizing it would divide by almost nothing.
  if (!(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w)) ||
      glm::length(q) < 1e-6f) {
    logf("physics: rotation target on \"{}\" is not a usable rotation; ignored", object() ? object()->name() : "?");
    return;
  }
  rotateTarget_ = glm::normalize(q);
  hasRotateTarget_ = true;
}

void RigidBody::sleep() {
  sleeping_ = true;
  sleepRequested_ = true;
  // Drops an earlier wake request, so the later of sleep and wakeUp wins.
  wakeRequested_ = false;
  // Written directly, since setVelocity would wake the body again.
  velocity_ = Vec3(0);
  angularVelocity_ = Vec3(0);
}

void RigidBody::wakeUp() {
  // An awake body gets no wake request.
  if (!sleeping_ && !sleepRequested_) return;
  sleeping_ = false;
  sleepRequested_ = false;
  wakeRequested_ = true;
}

}  // namespace vt
