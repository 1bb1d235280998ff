// Ray casts: the nearest collider on the wanted layers, triggers included, each compound child on its own layer.
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/core/Log.h"
#include "engine/physics/detail/Convert.h"
#include "engine/physics/detail/PhysicsScene.h"

namespace vt::detail {
namespace {

constexpr float kLongestRay = 1e6f;  // metres; an "infinite" ray stops here

class NearestOnLayers : public btCollisionWorld::RayResultCallback {
 public:
  explicit NearestOnLayers(uint32_t mask) : mask_(mask) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
    auto* tag = static_cast<const ObjectTag*>(o->getUserPointer());
    return tag && (tag->layerBits & mask_);
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    auto* tag = static_cast<const ObjectTag*>(r.m_collisionObject->getUserPointer());
    ColliderProxy* c = nullptr;
    if (tag->kind == ObjectTag::Kind::Standalone) {
      c = tag->collider;
    } else if (!tag->body->compound) {
      c = tag->body->solids.empty() ? nullptr : tag->body->solids[0];
    } else if (r.m_localShapeInfo) {
      int child = r.m_localShapeInfo->m_triangleIndex;
      if (child >= 0 && child < static_cast<int>(tag->body->solids.size())) c = tag->body->solids[child];
    }
    if (!c || !((mask_ >> c->layer) & 1u) || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    hit = c;
    normal = normalInWorldSpace ? r.m_hitNormalLocal
                                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return m_closestHitFraction;
  }

  ColliderProxy* hit = nullptr;
  btVector3 normal{0, 0, 0};

 private:
  uint32_t mask_;
};

}  // namespace

bool PhysicsScene::raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                           uint32_t layerMask) {
  float length = glm::length(direction);
  if (!finite(origin) || !finite(direction) || length < 1e-12f || std::isnan(maxDistance)) {
    logf("physics: ray cast from ({}, {}, {}) along ({}, {}, {}) is not a usable ray; no hit", origin.x, origin.y,
         origin.z, direction.x, direction.y, direction.z);
    return false;
  }
  if (!(maxDistance > 0)) return false;
  sync();
  if (aabbsStale_) {
    bt_.updateAabbs();
    aabbsStale_ = false;
  }
  float reach = std::min(maxDistance, kLongestRay);
  Vec3 dir = direction / length;
  btVector3 from = toBt(origin), to = toBt(origin + dir * reach);
  NearestOnLayers cb(layerMask);
  // Bullet's default cast against boxes and other convex shapes is off by several degrees in the normal on a
  // turned shape (a pointer's reticle would tilt off a panel); the GJK cast is exact to float precision.
  cb.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  bt_.rayTest(from, to, cb);
  if (!cb.hit) return false;
  hit.collider = cb.hit->component;
  hit.distance = cb.m_closestHitFraction * reach;
  hit.point = origin + dir * hit.distance;
  hit.normal = glm::normalize(toVt(cb.normal));
  return true;
}

}  // namespace vt::detail
