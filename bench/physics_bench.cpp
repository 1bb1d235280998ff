// One fixed physics step: 500 dynamic bodies pulled together into a churning swarm through 200 trigger
// volumes, in our physics layer and in a bare Bullet world with the same bodies, shapes and forces.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

namespace {

constexpr int kBodies = 500;
constexpr int kTriggers = 200;
constexpr float kDt = 0.02f;

// The same pseudo-random numbers for both worlds.
struct Lcg {
  // The seed is fixed, so each fresh Lcg replays the same sequence.
  uint32_t s = 12345;
  float next(float lo, float hi) {
    // Unsigned arithmetic wraps at 2^32 by definition. The shift keeps the upper 24 bits, which a
    // float holds exactly, and dividing by 2^24 gives a fraction from 0 to just under 1.
    s = s * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
  }
};

struct Layout {
  std::vector<vt::Vec3> bodies, triggers;
  Layout() {
    Lcg r;
    // Braces evaluate their items left to right, so the draws go to x, y, z in that order. The
    // triggers continue the same sequence, so changing kBodies moves them too.
    for (int i = 0; i < kBodies; ++i) bodies.push_back({r.next(-6, 6), r.next(-6, 6), r.next(-6, 6)});
    for (int i = 0; i < kTriggers; ++i) triggers.push_back({r.next(-5, 5), r.next(-5, 5), r.next(-5, 5)});
  }
};

// Toward the centre plus a wobble: bodies keep pressing into each other and never sleep.
vt::Vec3 swarmForce(const vt::Vec3& p, Lcg& r) {
  // At p.x = 3 the pull is -12 and the wobble at most 6 either way: beyond 1.5 from the centre on
  // an axis the pull wins.
  return -4.0f * p + vt::Vec3(r.next(-6, 6), r.next(-6, 6), r.next(-6, 6));
}

void BM_PhysicsStepOurs(benchmark::State& state) {
  vt::Log::setEcho(false);
  vt::World world;
  Layout layout;
  std::vector<vt::RigidBody*> bodies;
  for (int i = 0; i < kBodies; ++i) {
    vt::Object* o = world.createObject("body");
    o->setPosition(layout.bodies[i]);
    if (i % 2)
      o->addComponent<vt::SphereCollider>()->radius = 0.35f;
    else
      o->addComponent<vt::BoxCollider>()->size = {0.6f, 0.6f, 0.6f};
    bodies.push_back(o->addComponent<vt::RigidBody>());
  }
  for (int i = 0; i < kTriggers; ++i) {
    vt::Object* o = world.createObject("zone");
    o->setPosition(layout.triggers[i]);
    auto* b = o->addComponent<vt::BoxCollider>();
    b->size = {1.5f, 1.5f, 1.5f};
    b->isTrigger = true;
  }
  auto& physics = world.ensureSystem<vt::PhysicsWorld>();
  // Both benchmarks start the wobble from the same seed, so step n draws the same numbers in both
  // as long as each loop visits its bodies in index order.
  Lcg r;
  auto step = [&] {
    for (vt::RigidBody* b : bodies) b->addForce(swarmForce(b->object()->position(), r));
    physics.fixedStep(kDt);
  };
  // 150 steps of 0.02 s are 3 simulated seconds, run before the timed loop.
  for (int i = 0; i < 150; ++i) step();  // let the swarm form
  for (auto _ : state) step();
  state.counters["bodies"] = static_cast<double>(physics.bodyCount());
}
BENCHMARK(BM_PhysicsStepOurs)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStepBareBullet(benchmark::State& state) {
  // The world keeps pointers to these four parts, so they are declared before it and destroyed
  // after it.
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
  // Bullet's default gravity points down the y axis; zero leaves the swarm force to act alone.
  world.setGravity(btVector3(0, 0, 0));
  Layout layout;
  btSphereShape sphere(0.35f);
  // Bullet takes half extents: 0.3 here is the 0.6 cube of the other benchmark, and 0.75 its 1.5
  // zone.
  btBoxShape cube(btVector3(0.3f, 0.3f, 0.3f));
  btBoxShape zone(btVector3(0.75f, 0.75f, 0.75f));
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  for (int i = 0; i < kBodies; ++i) {
    btCollisionShape* shape = i % 2 ? static_cast<btCollisionShape*>(&sphere) : &cube;
    btVector3 inertia;
    shape->calculateLocalInertia(1, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, shape, inertia);
    const vt::Vec3& p = layout.bodies[i];
    info.m_startWorldTransform.setOrigin(btVector3(p.x, p.y, p.z));
    auto b = std::make_unique<btRigidBody>(info);
    b->setSleepingThresholds(0.1f, 0.1f);
    b->setFlags(0);
    world.addRigidBody(b.get());
    bodies.push_back(std::move(b));
  }
  std::vector<std::unique_ptr<btCollisionObject>> triggers;
  for (int i = 0; i < kTriggers; ++i) {
    auto t = std::make_unique<btCollisionObject>();
    t->setCollisionShape(&zone);
    const vt::Vec3& p = layout.triggers[i];
    t->getWorldTransform().setOrigin(btVector3(p.x, p.y, p.z));
    t->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    world.addCollisionObject(t.get());
    triggers.push_back(std::move(t));
  }
  Lcg r;
  auto step = [&] {
    for (auto& b : bodies) {
      const btVector3& o = b->getWorldTransform().getOrigin();
      vt::Vec3 f = swarmForce({o.x(), o.y(), o.z()}, r);
      b->applyCentralForce(btVector3(f.x, f.y, f.z));
      // In Bullet a force alone does not wake a sleeping body.
      b->activate();
    }
    // With 0 substeps Bullet takes exactly one step of kDt; otherwise it would advance in its
    // default slices of 1/60 s and the two benchmarks would do different work.
    world.stepSimulation(kDt, 0);
  };
  for (int i = 0; i < 150; ++i) step();
  for (auto _ : state) step();
  // Both vectors are destroyed before the world, which would otherwise be left with dangling
  // pointers during its own destruction.
  for (auto& t : triggers) world.removeCollisionObject(t.get());
  for (auto& b : bodies) world.removeRigidBody(b.get());
}
BENCHMARK(BM_PhysicsStepBareBullet)->Unit(benchmark::kMicrosecond);

}  // namespace
