#pragma once
// A capsule collider: a cylinder with half-sphere ends along one local axis.
#include "engine/physics/Collider.h"

namespace vt {

class CapsuleCollider : public Collider {
 public:
  CapsuleCollider() : Collider(Kind::Capsule) {}
  /// Radius in metres (> 0).
  float radius = 0.5f;
  /// Whole length end to end in metres, caps included (> 0; below 2 * radius it is a sphere).
  float height = 2;
  /// Local axis of the length: 0 x, 1 y, 2 z.
  int direction = 1;
};

}  // namespace vt
