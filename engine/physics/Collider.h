#pragma once
// Colliders: the shapes bodies touch with. A collider belongs to the nearest rigid body on its object or
// above it (several form one compound body and keep their own identity); with no body above it, it is static.
//
// Contact callbacks run on the game thread after each fixed step: onTriggerEnter / onTriggerExit and
// onCollisionEnter go to every component of the collider's object and, when the collider sits below its body,
// of the body's object too (disabled components included, active objects only). Handlers may destroy,
// disable, create or re-parent anything, the objects in the contact included.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/detail/Link.h"

namespace vt {

class RigidBody;
namespace detail {
struct ColliderProxy;
class PhysicsScene;
}  // namespace detail

class Collider : public Component {
 public:
  enum class Kind { Box, Sphere, Capsule, Mesh };

  /// A trigger reports overlaps (onTriggerEnter / onTriggerExit) and is never pushed or pushes.
  bool isTrigger = false;
  /// Centre of the shape in the object's local space (metres).
  Vec3 center{0};

  /// The rigid body this collider moves with, or nullptr when it is static.
  RigidBody* attachedRigidbody() const;
  /// Which shape this is.
  Kind kind() const { return kind_; }

  /// Joins the physics world (installing it when it is the first physics component).
  void awake() override;

 protected:
  explicit Collider(Kind k) : kind_(k) {}

 private:
  friend class detail::PhysicsScene;
  Kind kind_;
  detail::Link<detail::ColliderProxy> proxy_;
};

}  // namespace vt
