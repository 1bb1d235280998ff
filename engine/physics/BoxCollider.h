#pragma once
// A box collider.
#include "engine/physics/Collider.h"

namespace vt {

class BoxCollider : public Collider {
 public:
  BoxCollider() : Collider(Kind::Box) {}
  /// Edge lengths in the object's local space (metres, each > 0; scaled by the object's scale).
  Vec3 size{1};
};

}  // namespace vt
