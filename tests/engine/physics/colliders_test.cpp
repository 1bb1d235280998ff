// Colliders: every shape where its surface is, compound bodies whose parts keep their identity, static
// colliders, and game-code changes taking effect at the next step.
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsTest.h"

namespace vt::test {
namespace {

using Colliders = PhysicsTest;

// A cube of edge 2 around the origin as a mesh.
void cubeMesh(MeshCollider& m) {
  std::vector<Vec3> v;
  for (int i = 0; i < 8; ++i) v.push_back({i & 1 ? 1.f : -1.f, i & 2 ? 1.f : -1.f, i & 4 ? 1.f : -1.f});
  m.setMesh(v, {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4, 2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5});
}

struct ShapeCase {
  const char* name;
  std::function<void(Object&)> build;
  float distance;  // from the origin along +z to a shape placed at z = 5
};

TEST_F(Colliders, EveryShapeIsHitWhereItsSurfaceIs) {
  const ShapeCase cases[] = {
      {"box", [](Object& o) { o.addComponent<BoxCollider>()->size = {2, 2, 2}; }, 4},
      {"box with centre", [](Object& o) { o.addComponent<BoxCollider>()->center = {0, 0, 1}; }, 5.5f},
      {"sphere", [](Object& o) { o.addComponent<SphereCollider>()->radius = 1; }, 4},
      {"scaled sphere", [](Object& o) {
         o.setLocalScale(Vec3(3));
         o.addComponent<SphereCollider>();
       }, 3.5f},
      {"capsule along z", [](Object& o) {
         auto* c = o.addComponent<CapsuleCollider>();
         c->radius = 0.5f;
         c->height = 3;
         c->direction = 2;
       }, 3.5f},
      {"capsule along y", [](Object& o) {
         auto* c = o.addComponent<CapsuleCollider>();
         c->radius = 0.5f;
         c->height = 3;
       }, 4.5f},
      {"static mesh", [](Object& o) { cubeMesh(*o.addComponent<MeshCollider>()); }, 4},
      {"mesh under a body (hull)", [](Object& o) {
         cubeMesh(*o.addComponent<MeshCollider>());
         o.addComponent<RigidBody>()->setKinematic(true);
       }, 4},
  };
  for (const ShapeCase& c : cases) {
    Object* o = world.createObject(c.name);
    o->setPosition({0, 0, 5});
    c.build(*o);
    steps(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit)) << c.name;
    EXPECT_NEAR(hit.distance, c.distance, 0.01f) << c.name;
    EXPECT_EQ(hit.object(), o) << c.name;
    EXPECT_NEAR(hit.normal.z, -1, 1e-3f) << c.name;
    EXPECT_NEAR(hit.point.z, c.distance, 0.01f) << c.name;
    o->setActive(false);
  }
}

TEST_F(Colliders, ChildCollidersFormOneBodyAndKeepTheirIdentity) {
  Object* ship = world.createObject("ship");
  ship->addComponent<SphereCollider>()->radius = 0.5f;
  auto* rb = ship->addComponent<RigidBody>();
  BoxCollider* wing = box("wing", {2, 0, 0}, {2, 0.2f, 1}, ship);
  wing->object()->setLayer(9);
  auto* wingLog = wing->object()->addComponent<ContactLog>();
  auto* shipLog = ship->addComponent<ContactLog>();
  BoxCollider* floor = box("floor", {2.5f, -3, 0}, {3, 1, 3});
  auto* floorLog = floor->object()->addComponent<ContactLog>();
  rb->setVelocity({0, -2, 0});
  steps(100);
  // The wing hit the floor; the hull sphere (above the floor's edge) did not.
  EXPECT_EQ(wingLog->events, (std::vector<std::string>{"hit floor"}));
  EXPECT_EQ(shipLog->events, (std::vector<std::string>{"hit floor"}));
  EXPECT_EQ(floorLog->events, (std::vector<std::string>{"hit wing"}));
  EXPECT_EQ(floorLog->hits[0].rigidbody, rb);
  EXPECT_EQ(wing->attachedRigidbody(), rb);
  EXPECT_EQ(floor->attachedRigidbody(), nullptr);
  EXPECT_EQ(floor->object()->position(), Vec3(2.5f, -3, 0)) << "static stays put";
  EXPECT_NEAR(glm::length(wing->object()->position() - ship->position()), 2, 1e-4f) << "the wing moves with the ship";

  // Ray casts see each part on its own layer.
  Vec3 wingAt = wing->object()->position();
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast(wingAt + Vec3(0, 5, 0), {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider, wing);
  EXPECT_EQ(hit.rigidbody(), rb);
  EXPECT_FALSE(Physics::raycast(wingAt + Vec3(0, 5, 0), {0, -1, 0}, hit, 10, ~(1u << 9) & ~1u)) << "floor is layer 0";
}

TEST_F(Colliders, GameCodeChangesTakeEffectAtTheNextStep) {
  BoxCollider* wall = box("wall", {0, 0, 5}, {4, 4, 1});
  RaycastHit hit;
  steps(1);
  ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit));
  wall->setEnabled(false);
  EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit));
  wall->setEnabled(true);
  wall->object()->setPosition({0, 0, 8});
  ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
  wall->size = {4, 4, 3};
  ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 6.5f, 1e-3f);

  // Re-parented under a moving body, the static wall becomes part of it; taken out again, static again.
  auto* carrier = sphereBody("carrier", {0, 0, 12});
  wall->object()->setParent(carrier->object());
  carrier->setVelocity({0, 0, 5});
  steps(10);
  EXPECT_EQ(wall->attachedRigidbody(), carrier);
  ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
  EXPECT_EQ(hit.rigidbody(), carrier);
  // Moved within the body (an animated part), it is found where it went.
  wall->object()->setLocalPosition(wall->object()->localPosition() + Vec3(0, 0, -1));
  ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 6.5f, 1e-3f);
  wall->object()->setLocalPosition(wall->object()->localPosition() + Vec3(0, 0, 1));
  wall->object()->setParent(nullptr);
  steps(10);
  EXPECT_NEAR(wall->object()->position().z, 9, 1e-4f);
  ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.rigidbody(), nullptr);
  EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);

  // A deactivated body leaves the world with its colliders.
  carrier->object()->setActive(false);
  steps(1);
  EXPECT_EQ(world.system<PhysicsWorld>()->bodyCount(), 0u);
  ASSERT_TRUE(Physics::raycast({0, 0, 20}, {0, 0, -1}, hit));
  EXPECT_EQ(hit.collider, wall);
}

}  // namespace
}  // namespace vt::test
