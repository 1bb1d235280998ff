#pragma once
// The physics subsystem of a world: steps the rigid bodies each fixed step and sends contact callbacks.
// Rigid bodies, colliders and joints install it on their own when first awake.
#include <cstdint>
#include <memory>

#include "engine/core/System.h"
#include "engine/physics/Physics.h"

namespace vt {

class World;
class RigidBody;
class Collider;
class ConfigurableJoint;
namespace detail {
class PhysicsScene;
}

class PhysicsWorld : public System {
 public:
  /// An empty physics world for `world` (installed by world.ensureSystem<PhysicsWorld>()).
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;

  /// Applies the scene's changes, advances the simulation by `dt` seconds, then sends contact callbacks.
  void fixedStep(float dt) override;
  /// Takes a destroyed body, collider or joint out of the simulation at once.
  void componentDestroyed(Component& c) override;

  /// Ray cast against this world's colliders (see Physics::raycast); distances in metres.
  bool raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance, uint32_t layerMask);

  /// Registers a rigid body (its awake does this).
  void add(RigidBody& b);
  /// Registers a collider (its awake does this).
  void add(Collider& c);
  /// Registers a joint (its awake does this).
  void add(ConfigurableJoint& j);

  /// Rigid bodies in the simulation now (for tests and benchmarks).
  size_t bodyCount() const;
  /// Colliders in the simulation now, with a usable shape.
  size_t colliderCount() const;

 private:
  std::unique_ptr<detail::PhysicsScene> scene_;
};

}  // namespace vt
