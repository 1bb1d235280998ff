#pragma once
// A sphere collider.
#include "engine/physics/Collider.h"

namespace vt {

class SphereCollider : public Collider {
 public:
  SphereCollider() : Collider(Kind::Sphere) {}
  /// Radius in metres (> 0; scaled by the largest axis of the object's scale).
  float radius = 0.5f;
};

}  // namespace vt
