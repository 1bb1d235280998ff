/*
 * Registers the joint with PhysicsWorld on awake, locks its motions on request and re-points
 * connectedBody after a copy.
 */
#include "engine/physics/ConfigurableJoint.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace vt {

void ConfigurableJoint::lockAll() {
  xMotion = yMotion = zMotion = JointMotion::Locked;
  angularXMotion = angularYMotion = angularZMotion = JointMotion::Locked;
}

void ConfigurableJoint::awake() { world().ensureSystem<PhysicsWorld>().add(*this); }

void ConfigurableJoint::remapReferences(const std::function<Object*(Object*)>& map) {
  RigidBody* b = connectedBody.get();
  if (!b) return;
  // When map gives back the same object, or a copy without a RigidBody, connectedBody stays as it
  // was.
  Object* copy = map(b->object());
  if (copy != b->object())
    if (auto* rb = copy->getComponent<RigidBody>()) connectedBody = rb;
}

}  // namespace vt
