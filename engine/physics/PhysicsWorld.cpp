/*
 * Forwards its calls to the PhysicsScene it owns, which keeps the simulation types out of the
 * header. Bodies, colliders and joints come in through add and leave through componentDestroyed.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/detail/PhysicsScene.h"

namespace vt {

PhysicsWorld::PhysicsWorld(World& world) : scene_(std::make_unique<detail::PhysicsScene>(world)) {}
// Defaulted here because unique_ptr needs the complete PhysicsScene type to delete it.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::fixedStep(float dt) { scene_->step(dt); }
void PhysicsWorld::componentDestroyed(Component& c) { scene_->remove(c); }

bool PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                           uint32_t layerMask) {
  return scene_->raycast(origin, direction, hit, maxDistance, layerMask);
}

void PhysicsWorld::add(RigidBody& b) { scene_->add(b); }
void PhysicsWorld::add(Collider& c) { scene_->add(c); }
void PhysicsWorld::add(ConfigurableJoint& j) { scene_->add(j); }

size_t PhysicsWorld::bodyCount() const { return scene_->bodyCount(); }
size_t PhysicsWorld::colliderCount() const { return scene_->colliderCount(); }

}  // namespace vt
