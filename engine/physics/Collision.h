#pragma once
// What onCollisionEnter receives: the other side of the contact.
#include "engine/core/Math.h"
#include "engine/physics/Collider.h"

namespace vt {

class Object;

struct Collision {
  /// The other collider.
  Collider* collider = nullptr;
  /// The other collider's rigid body, or nullptr when it is static.
  RigidBody* rigidbody = nullptr;
  /// Velocity of the other body relative to this one at the contact point (m/s, world axes), before the step
  /// resolved the contact.
  Vec3 relativeVelocity{0};
  /// A contact point in world space (metres).
  Vec3 point{0};
  /// Contact normal in world axes, pointing from the other collider toward this one.
  Vec3 normal{0};
  /// The other collider's object.
  Object* object() const { return collider ? collider->object() : nullptr; }
};

}  // namespace vt
