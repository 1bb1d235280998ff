// One fixed step: forces, drag and the angular clamp, the Bullet step, poses and velocities back to the objects.
#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/Convert.h"
#include "engine/physics/detail/PhysicsScene.h"

namespace vt::detail {
namespace {

// `last` holds the message logged for this setting, so a bad value that stays the same is logged
// once and not on each step. A good value clears it, and the same mistake made later is logged
// again. Comparing texts also works for NaN, which never equals itself as a number.
float checked(float value, float fallback, const char* what, const Object& o, std::string& last) {
  if (std::isfinite(value) && value >= 0) {
    last.clear();
    return value;
  }
  std::string message =
      fmt::format("physics: rigid body \"{}\" has {} {}; it must be zero or more; used {}", o.name(), what, value, fallback);
  if (message != last) Log::line(message);
  last = message;
  return fallback;
}

}  // namespace

// The order matters: forces become velocities before Bullet moves the bodies, and the new poses
// are on the objects before contacts are collected and callbacks sent.
void PhysicsScene::step(float dt) {
  sync();
  for (auto& b : bodies_)
    if (b->body->isInWorld()) applyForces(*b, dt);
  // With 0 as the maximum of substeps, Bullet advances once by exactly dt and does not split or
  // store up time itself.
  bt_.stepSimulation(dt, 0);
  aabbsStale_ = true;
  for (auto& b : bodies_)
    if (b->body->isInWorld()) writeBack(*b);
  collectContacts(now_);
  sendCallbacks(now_);
}

// Turns the forces gathered since the last step into velocities, starting from the component's own
// values and not from Bullet's. Both arrays are indexed by ForceMode. They are copied and cleared
// before the early returns, so a push on a kinematic body or one being put to sleep is used up and
// does not fire later.
void PhysicsScene::applyForces(BodyProxy& b, float dt) {
  RigidBody& rb = *b.component;
  btRigidBody& body = *b.body;
  Vec3 force[4], torque[4];
  std::copy(rb.force_, rb.force_ + 4, force);
  std::copy(rb.torque_, rb.torque_ + 4, torque);
  std::fill(rb.force_, rb.force_ + 4, Vec3(0));
  std::fill(rb.torque_, rb.torque_ + 4, Vec3(0));
  b.preVelocity = b.preAngular = Vec3(0);
  b.prePosition = toVt(body.getWorldTransform().getOrigin());
  // Sleep goes first and returns, so a wake request made as well stays pending until the next
  // step.
  if (rb.sleepRequested_) {
    rb.sleepRequested_ = false;
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.forceActivationState(ISLAND_SLEEPING);
    return;
  }
  if (rb.wakeRequested_) {
    rb.wakeRequested_ = false;
    // The forced call is needed because setActivationState() leaves a body marked
    // DISABLE_DEACTIVATION unchanged. Resetting the timer below restarts the countdown to sleep.
    body.forceActivationState(b.kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    body.setDeactivationTime(0);
  }
  if (b.kinematic) return;

  bool pushed = false;
  for (int i = 0; i < 4; ++i) pushed = pushed || force[i] != Vec3(0) || torque[i] != Vec3(0);
  if (!body.isActive() && !pushed) return;  // asleep and left alone
  if (pushed) body.activate(true);

  using M = ForceMode;
  auto at = [](const Vec3* v, M m) { return v[static_cast<int>(m)]; };
  // With mass 2 and dt 0.02, a value of 10 adds 0.1 as Force, 0.2 as Acceleration, 5 as Impulse
  // and 10 as VelocityChange.
  Vec3 dv = (at(force, M::Force) / b.mass + at(force, M::Acceleration)) * dt + at(force, M::Impulse) / b.mass +
            at(force, M::VelocityChange);
  if (rb.useGravity) dv += Physics::gravity() * dt;
  // The world inertia depends on the body's rotation, so it is refreshed before torque and angular
  // impulse go through it. The other two modes skip inertia.
  body.updateInertiaTensor();
  Vec3 angularImpulse = at(torque, M::Force) * dt + at(torque, M::Impulse);
  Vec3 dw = toVt(body.getInvInertiaTensorWorld() * toBt(angularImpulse)) + at(torque, M::Acceleration) * dt +
            at(torque, M::VelocityChange);

  const Object& o = *rb.object();
  float drag = checked(rb.drag, 0, "drag", o, b.dragError);
  float angularDrag = checked(rb.angularDrag, 0, "angular drag", o, b.angularDragError);
  float maxAngular = checked(rb.maxAngularVelocity, 7, "maximum angular velocity", o, b.maxAngularError);
  // Drag also damps this step's gain. Drag 2 at dt 0.02 keeps 96%; drag 100 would give a factor of
  // -1, and the floor at 0 stops the body where it would otherwise reverse.
  Vec3 v = (rb.velocity_ + dv) * std::max(0.0f, 1 - drag * dt);
  Vec3 w = (rb.angularVelocity_ + dw) * std::max(0.0f, 1 - angularDrag * dt);
  float speed = glm::length(w);
  // Not a division by zero: speed is above a limit that is itself zero or more. A NaN speed fails
  // the comparison and is caught just below.
  if (speed > maxAngular) w *= maxAngular / speed;
  if (!finite(v) || !finite(w)) {
    logf("physics: rigid body \"{}\" got a velocity that is not finite; stopped it", o.name());
    v = w = Vec3(0);
  }
  body.setLinearVelocity(toBt(v));
  body.setAngularVelocity(toBt(w));
  b.preVelocity = v;
  b.preAngular = w;
}

// Copies Bullet's result to the object and the component. The velocities stored here are what
// applyForces starts from in the next step.
void PhysicsScene::writeBack(BodyProxy& b) {
  RigidBody& rb = *b.component;
  btRigidBody& body = *b.body;
  Object* o = rb.object();
  const btTransform& t = body.getWorldTransform();
  // A sleeping body, or a kinematic one without a new target, has not moved, so its object's pose
  // is left alone.
  bool moved = b.kinematic ? b.targetApplied : body.isActive();
  b.targetApplied = false;
  if (b.kinematic) {
    // Bullet derived these from the move; contacts measure against them.
    b.preVelocity = toVt(body.getLinearVelocity());
    b.preAngular = toVt(body.getAngularVelocity());
  }
  if (moved) {
    Vec3 p = toVt(t.getOrigin());
    Quat q = toVt(t.getRotation());
    if (!finite(p) || !finite(q)) {
      logf("physics: rigid body \"{}\" left the finite world; put back and stopped", o->name());
      // Goes back to the last pose that was written. The interpolation transform is set too, so
      // Bullet keeps no trace of the bad one, and the zeroed velocities reach the component below.
      body.setWorldTransform(toBt(b.writtenPos, b.writtenRot));
      body.setInterpolationWorldTransform(body.getWorldTransform());
      body.setLinearVelocity(btVector3(0, 0, 0));
      body.setAngularVelocity(btVector3(0, 0, 0));
    } else {
      o->setPositionAndRotation(p, q);
      // Read back from the object after the write; this is the pose the branch above restores.
      b.writtenPos = o->position();
      b.writtenRot = o->rotation();
    }
  }
  // A kinematic body's component keeps its own velocity and sleep values.
  if (b.kinematic) return;
  rb.velocity_ = toVt(body.getLinearVelocity());
  rb.angularVelocity_ = toVt(body.getAngularVelocity());
  rb.sleeping_ = body.getActivationState() == ISLAND_SLEEPING;
}

}  // namespace vt::detail
