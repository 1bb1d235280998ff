// Joints: a six-axis constraint, each axis locked or free, made at the bodies' poses of the moment.
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/Convert.h"
#include "engine/physics/detail/PhysicsScene.h"

namespace vt::detail {
namespace {

uint32_t motionBits(const ConfigurableJoint& j) {
  const JointMotion m[6] = {j.xMotion, j.yMotion, j.zMotion, j.angularXMotion, j.angularYMotion, j.angularZMotion};
  uint32_t bits = 0;
  for (int i = 0; i < 6; ++i)
    if (m[i] == JointMotion::Locked) bits |= 1u << i;
  return bits;
}

}  // namespace

void PhysicsScene::syncJoint(JointProxy& j) {
  ConfigurableJoint& jc = *j.component;
  BodyProxy* a = nullptr;
  BodyProxy* b = nullptr;
  bool ok = jc.isActiveAndEnabled();
  if (ok) {
    RigidBody* own = jc.object()->getComponent<RigidBody>();
    a = own ? own->proxy_.ptr : nullptr;
    std::string error;
    if (!a) error = fmt::format("physics: joint on \"{}\" needs a rigid body on the same object; not joined", jc.object()->name());
    if (a && a->component == jc.connectedBody.get())
      error = fmt::format("physics: joint on \"{}\" is connected to its own body; not joined", jc.object()->name());
    if (!error.empty() && error != j.error) Log::line(error);
    j.error = error;
    ok = error.empty();
  }
  RigidBody* other = jc.connectedBody.get();
  if (ok && other) b = other->proxy_.ptr;
  ok = ok && a->body->isInWorld() && (!other || (b && b->body->isInWorld()));
  uint32_t motions = motionBits(jc);
  if (j.constraint && (!ok || a != j.a || b != j.b || motions != j.motions || jc.anchor != j.anchor))
    removeJointConstraint(j);
  if (!ok || j.constraint) return;

  // A weld holds the same whatever point it is made at, and Bullet keeps it stiffest at the body's own centre:
  // far from it, small angular errors become large ones at the anchor and the pair sags apart.
  const bool weld = motions == 0x3Fu;
  btTransform frameA(btQuaternion::getIdentity(), weld ? btVector3(0, 0, 0) : toBt(jc.anchor * jc.object()->lossyScale()));
  const btTransform& worldA = a->body->getWorldTransform();
  if (b) {
    btTransform frameB = b->body->getWorldTransform().inverse() * worldA * frameA;
    j.constraint = std::make_unique<btGeneric6DofSpring2Constraint>(*a->body, *b->body, frameA, frameB);
  } else {
    j.constraint = std::make_unique<btGeneric6DofSpring2Constraint>(*a->body, frameA);
  }
  for (int axis = 0; axis < 6; ++axis) {
    bool locked = (motions >> axis) & 1u;
    // Lower above upper leaves an axis free.
    j.constraint->setLimit(axis, locked ? 0 : 1, locked ? 0 : -1);
    // Bullet's default limit stiffness lets a weld sag under steady force; hold it firmly.
    j.constraint->setParam(BT_CONSTRAINT_STOP_ERP, 0.8f, axis);
    j.constraint->setParam(BT_CONSTRAINT_STOP_CFM, 0.0f, axis);
  }
  bt_.addConstraint(j.constraint.get(), true);
  j.a = a;
  j.b = b;
  j.motions = motions;
  j.anchor = jc.anchor;
  if (!a->component->sleeping_) a->body->activate(true);
  if (b && !b->component->sleeping_) b->body->activate(true);
}

void PhysicsScene::removeJointConstraint(JointProxy& j) {
  if (!j.constraint) return;
  bt_.removeConstraint(j.constraint.get());
  j.constraint.reset();
  if (j.a && j.a->body->isInWorld()) j.a->body->activate(true);
  if (j.b && j.b->body->isInWorld()) j.b->body->activate(true);
  j.a = j.b = nullptr;
}

}  // namespace vt::detail
