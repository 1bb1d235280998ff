/*
 * Registers colliders with the world's PhysicsWorld on awake and searches upward for their rigid
 * body on each call.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace vt {

void Collider::awake() { world().ensureSystem<PhysicsWorld>().add(*this); }

RigidBody* Collider::attachedRigidbody() const {
  // An inactive object counts as having no body.
  if (!object() || !object()->activeInHierarchy()) return nullptr;
  return object()->getComponentInParent<RigidBody>();
}

void MeshCollider::setMesh(std::vector<Vec3> vertices, std::vector<uint32_t> triangles) {
  vertices_ = std::move(vertices);
  triangles_ = std::move(triangles);
  // Rises even for identical lists; nothing is compared.
  ++version_;
}

}  // namespace vt
