#pragma once
// A rigid body: the object (and the colliders below it) moved by the physics step.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/detail/Link.h"

namespace vt {

namespace detail {
struct BodyProxy;
class PhysicsScene;
}  // namespace detail

/// How a force or torque is applied: per second and scaled by mass (Force), per second ignoring mass
/// (Acceleration), at once scaled by mass (Impulse) or at once ignoring mass (VelocityChange).
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

class RigidBody : public Component {
 public:
  /// Mass in kilograms (must be positive).
  float mass = 1;
  /// Linear drag per second: each fixed step velocity *= max(0, 1 - drag * dt).
  float drag = 0;
  /// Angular drag per second: each fixed step angular velocity *= max(0, 1 - angularDrag * dt).
  float angularDrag = 0.05f;
  /// Largest angular speed in radians per second, clamped each fixed step.
  float maxAngularVelocity = 7;
  /// Falls under Physics::gravity(); off by default, every scene is in orbit.
  bool useGravity = false;

  /// True when the body follows movePosition / its transform and is never pushed.
  bool isKinematic() const { return kinematic_; }
  /// Switches between kinematic and dynamic; takes effect at the next step, both ways.
  void setKinematic(bool on);

  /// Linear velocity in metres per second, world axes.
  Vec3 velocity() const { return velocity_; }
  /// Sets the linear velocity (m/s, world axes) at once; wakes the body.
  void setVelocity(const Vec3& v);
  /// Angular velocity in radians per second, world axes.
  Vec3 angularVelocity() const { return angularVelocity_; }
  /// Sets the angular velocity (rad/s, world axes) at once; wakes the body.
  void setAngularVelocity(const Vec3& w);

  /// Adds a force in world axes (newtons for ForceMode::Force) acting during the next step only.
  void addForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  /// Adds a force in the body's own axes, acting during the next step only.
  void addRelativeForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  /// Adds a torque in world axes (newton metres for ForceMode::Force) acting during the next step only.
  void addTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
  /// Adds a torque in the body's own axes, acting during the next step only.
  void addRelativeTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);

  /// Moves the body to a world position (metres) at the next step; a kinematic body sweeps there and pushes.
  void movePosition(const Vec3& p);
  /// Turns the body to a world rotation at the next step.
  void moveRotation(const Quat& q);

  /// Puts the body to sleep: it stops (zero velocities) until touched, pushed or woken.
  void sleep();
  /// Wakes a sleeping body.
  void wakeUp();
  /// True while the body sleeps.
  bool isSleeping() const { return sleeping_; }

  /// Joins the physics world (installing it when it is the first physics component).
  void awake() override;
  /// Adds "velocity" and "angularVelocity" (world axes) to automation dumps.
  void describe(JsonLine& j) const override;

 private:
  friend class detail::PhysicsScene;
  bool validVector(const Vec3& v, const char* what) const;
  void accumulate(const Vec3& amount, ForceMode mode, bool angular);

  bool kinematic_ = false;
  Vec3 velocity_{0};
  Vec3 angularVelocity_{0};
  bool sleeping_ = false;
  bool sleepRequested_ = false;
  bool wakeRequested_ = false;
  // Accumulated until the next step: per-second mass-scaled, per-second, instant mass-scaled, instant.
  Vec3 force_[4] = {Vec3(0), Vec3(0), Vec3(0), Vec3(0)};
  Vec3 torque_[4] = {Vec3(0), Vec3(0), Vec3(0), Vec3(0)};
  bool hasMoveTarget_ = false;
  bool hasRotateTarget_ = false;
  Vec3 moveTarget_{0};
  Quat rotateTarget_{1, 0, 0, 0};
  detail::Link<detail::BodyProxy> proxy_;
};

}  // namespace vt
