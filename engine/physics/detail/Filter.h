#pragma once
// Which Bullet objects may touch: the layer matrix, the rule that a pair needs at least one rigid body
// (a dynamic one unless a trigger is involved), and never two parts of the same body.
#include <btBulletDynamicsCommon.h>

#include "engine/physics/detail/Proxies.h"

namespace vt::detail {

/// True when two tagged objects may form a contact or trigger pair.
bool tagsInteract(const ObjectTag& a, const ObjectTag& b);

/// The broadphase filter that applies tagsInteract.
class PairFilter : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

/// Installs the per-collider layer check between compound children (once per process).
void installChildFilter();

}  // namespace vt::detail
