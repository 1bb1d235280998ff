#pragma once
// Fixture for physics tests: a world stepped one fixed step (0.02 s) at a time, and a few builders.
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/World.h"

namespace vt::test {

class PhysicsTest : public WorldTest {
 protected:
  PhysicsTest() {
    Physics::resetLayerCollisions();
    Physics::setGravity({0, -9.81f, 0});
  }
  ~PhysicsTest() override { Physics::resetLayerCollisions(); }

  static constexpr float kDt = 0.02f;
  /// Runs n frames of exactly one fixed step each.
  void steps(int n) {
    for (int i = 0; i < n; ++i) world.frame(kDt);
  }
  RigidBody* sphereBody(const std::string& name, const Vec3& pos, float radius = 0.5f, float mass = 1) {
    Object* o = world.createObject(name);
    o->setPosition(pos);
    o->addComponent<SphereCollider>()->radius = radius;
    auto* rb = o->addComponent<RigidBody>();
    rb->mass = mass;
    rb->angularDrag = 0;
    return rb;
  }
  BoxCollider* box(const std::string& name, const Vec3& pos, const Vec3& size, Object* parent = nullptr) {
    Object* o = world.createObject(name, parent);
    if (parent)
      o->setLocalPosition(pos);
    else
      o->setPosition(pos);
    auto* b = o->addComponent<BoxCollider>();
    b->size = size;
    return b;
  }
};

/// Records the contact callbacks an object receives, as "enter X", "exit X", "hit X".
class ContactLog : public Component {
 public:
  std::vector<std::string> events;
  std::vector<Collision> hits;
  std::function<void(Collider&)> onEnter;
  std::function<void(const Collision&)> onHit;
  void onTriggerEnter(Collider& c) override {
    events.push_back("enter " + c.object()->name());
    if (onEnter) onEnter(c);
  }
  void onTriggerExit(Collider& c) override { events.push_back("exit " + c.object()->name()); }
  void onCollisionEnter(const Collision& c) override {
    events.push_back("hit " + c.object()->name());
    hits.push_back(c);
    if (onHit) onHit(c);
  }
  long count(const std::string& e) const { return std::count(events.begin(), events.end(), e); }
};

}  // namespace vt::test
