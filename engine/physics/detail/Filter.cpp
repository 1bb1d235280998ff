/*
 * Decides which pairs Bullet goes on to examine, in two stages. PairFilter tests whole objects
 * through the tags in their user pointers, and childrenInteract then tests single colliders inside
 * compounds through the proxies in their shapes' user pointers.
 */
#include "engine/physics/detail/Filter.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include "engine/physics/Physics.h"

namespace vt::detail {
namespace {

bool isTrigger(const ObjectTag& t) { return t.kind == ObjectTag::Kind::Standalone && t.collider->trigger; }
bool isDynamic(const ObjectTag& t) { return t.kind == ObjectTag::Kind::Body && !t.body->kinematic; }

// Bodies are compounds of colliders on different layers: each child pair is checked on its own.
bool childrenInteract(const btCollisionShape* s0, const btCollisionShape* s1) {
  auto* c0 = static_cast<const ColliderProxy*>(s0->getUserPointer());
  auto* c1 = static_cast<const ColliderProxy*>(s1->getUserPointer());
  // A shape without a proxy cannot be judged by layer, so the pair is let through.
  if (!c0 || !c1) return true;
  return Physics::layersCollide(c0->layer, c1->layer);
}

}  // namespace

bool tagsInteract(const ObjectTag& a, const ObjectTag& b) {
  // Both sides must accept each other. A compound's bits are the union over its colliders, so this
  // can pass pairs that childrenInteract later rejects.
  if (!(a.layerBits & b.collideBits) || !(b.layerBits & a.collideBits)) return false;
  if (a.body && a.body == b.body) return false;
  if (isTrigger(a) || isTrigger(b)) return a.body || b.body;
  return isDynamic(a) || isDynamic(b);
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  auto* o0 = static_cast<btCollisionObject*>(p0->m_clientObject);
  auto* o1 = static_cast<btCollisionObject*>(p1->m_clientObject);
  auto* t0 = static_cast<const ObjectTag*>(o0->getUserPointer());
  auto* t1 = static_cast<const ObjectTag*>(o1->getUserPointer());
  return t0 && t1 && tagsInteract(*t0, *t1);
}

void installChildFilter() {
  gCompoundChildShapePairCallback = childrenInteract;
  gCompoundCompoundChildShapePairCallback = childrenInteract;
}

}  // namespace vt::detail
