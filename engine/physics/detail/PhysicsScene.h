#pragma once
// The Bullet world behind a PhysicsWorld: keeps Bullet in step with the object tree, advances it, and turns its
// contacts into callbacks.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Physics.h"
#include "engine/physics/detail/Proxies.h"
#include "engine/physics/detail/Shapes.h"

namespace vt {
class World;
class Component;
}  // namespace vt

namespace vt::detail {

/// A pair of colliders that touched in the last step.
struct Contact {
  uint64_t key = 0;  // lower id << 32 | higher id
  ColliderProxy* a = nullptr;  // lower id
  ColliderProxy* b = nullptr;
  bool trigger = false;
  Vec3 point{0};
  Vec3 normal{0};  // from b toward a
  float distance = 0;
};

/// A callback to send once the step's contacts are known.
struct ContactEvent {
  enum class Kind { TriggerExit, TriggerEnter, CollisionEnter } kind;
  Ref<Collider> a, b;
  Vec3 point, normal, velocityA, velocityB;
};

class PhysicsScene {
 public:
  explicit PhysicsScene(World& world);
  ~PhysicsScene();

  void add(RigidBody& b);
  void add(Collider& c);
  void add(ConfigurableJoint& j);
  void remove(Component& c);

  /// Brings Bullet up to date with the objects: structure, poses, properties, joints.
  void sync();
  /// One fixed step of `dt` seconds: sync, forces and drag, simulate, write poses back, send callbacks.
  void step(float dt);
  bool raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance, uint32_t layerMask);

  size_t bodyCount() const;
  size_t colliderCount() const;

 private:
  void syncBodyProperties(BodyProxy& b);
  void syncCollider(ColliderProxy& c);
  void rebuildBody(BodyProxy& b);
  void syncBodyPose(BodyProxy& b);
  void syncTriggerPose(ColliderProxy& c);
  void syncStaticPose(ColliderProxy& c, bool force);
  void createStandalone(ColliderProxy& c);
  void syncJoint(JointProxy& j);
  void removeStandalone(ColliderProxy& c);
  void removeJointConstraint(JointProxy& j);
  void removeBodyFromWorld(BodyProxy& b);
  BodyProxy* ownerOf(const Collider& c);
  void applyForces(BodyProxy& b, float dt);
  void writeBack(BodyProxy& b);
  void collectContacts(std::vector<Contact>& out);
  void sendCallbacks(std::vector<Contact>& now);
  void dropContactsOf(const ColliderProxy* c);

  World& world_;
  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  std::unique_ptr<btOverlapFilterCallback> filter_;
  btDiscreteDynamicsWorld bt_;

  std::vector<std::unique_ptr<BodyProxy>> bodies_;
  std::vector<std::unique_ptr<ColliderProxy>> colliders_;
  std::vector<std::unique_ptr<JointProxy>> joints_;
  // Shapes replaced during a sync stay alive until the bodies that used them are rebuilt.
  std::vector<std::unique_ptr<btCollisionShape>> retired_;
  std::vector<std::unique_ptr<MeshData>> retiredMeshes_;
  std::vector<Contact> contacts_;  // pairs touching after the last step, by key
  // Kept between steps so a steady step allocates nothing.
  std::vector<Contact> now_, found_;
  std::vector<ContactEvent> events_;
  std::vector<Ref<Component>> receivers_;
  uint32_t nextId_ = 0;
  uint64_t layerVersion_ = 0;
  bool relayer_ = false;
  bool aabbsStale_ = true;
};

}  // namespace vt::detail
