// Same inputs, same run: 100 bodies colliding in a closed box for 10,000 steps, twice, bit for bit.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/automation/Headless.h"
#include "engine/core/Random.h"
#include "tests/engine/physics/PhysicsTest.h"

namespace vt::test {
namespace {

// What one run leaves behind for comparison: seven floats per body in creation order, and the
// number of collision callbacks. A collision between two bodies counts twice, since both carry a
// counter; one with a wall counts once.
struct Outcome {
  std::vector<float> poses;
  long hits = 0;
};

class HitCounter : public Component {
 public:
  // Must be set before the first contact, as the callback increments through it unchecked.
  long* hits = nullptr;
  void onCollisionEnter(const Collision&) override { ++*hits; }
};

Outcome simulate() {
  // Declared before the world so that it is destroyed after it: the counters hold pointers into
  // it.
  Outcome run;
  World w;
  // The generator is shared, so without reseeding the second run would draw different numbers.
  Random::seed(7);
  const float half = 6;
  for (int axis = 0; axis < 3; ++axis)
    for (float side : {-1.0f, 1.0f}) {
      Object* wall = w.createObject("wall");
      Vec3 p(0);
      // With a thickness of 1, this centre puts the inner face exactly at 6. The width of 14
      // reaches the neighbours' outer faces and closes the corners.
      p[axis] = side * (half + 0.5f);
      wall->setPosition(p);
      Vec3 size(2 * half + 2);
      size[axis] = 1;
      wall->addComponent<BoxCollider>()->size = size;
    }
  std::vector<RigidBody*> bodies;
  for (int i = 0; i < 100; ++i) {
    Object* o = w.createObject("body");
    o->setPosition({Random::range(-5.0f, 5.0f), Random::range(-5.0f, 5.0f), Random::range(-5.0f, 5.0f)});
    o->setRotation(math::euler(Random::range(0.0f, 360.0f), Random::range(0.0f, 360.0f), 0));
    if (i % 2)
      o->addComponent<BoxCollider>()->size = {0.6f, 0.4f, 0.8f};
    else
      o->addComponent<SphereCollider>()->radius = 0.35f;
    o->addComponent<HitCounter>()->hits = &run.hits;
    auto* rb = o->addComponent<RigidBody>();
    rb->setVelocity({Random::range(-4.0f, 4.0f), Random::range(-4.0f, 4.0f), Random::range(-4.0f, 4.0f)});
    rb->useGravity = i % 3 == 0;
    bodies.push_back(rb);
  }
  for (int s = 0; s < 10000; ++s) {
    w.frame(0.02f);
    // Bodies 0 to 19 each get one torque, which acts in the following step.
    if (s % 500 == 0) bodies[s / 500]->addTorque({1, 2, 3});
  }
  for (RigidBody* rb : bodies) {
    Vec3 p = rb->object()->position();
    Quat q = rb->object()->rotation();
    run.poses.insert(run.poses.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
  }
  return run;
}

TEST(PhysicsDeterminism, HundredCollidingBodiesGiveBitIdenticalPosesOverTenThousandSteps) {
  Log::setEcho(false);
  Outcome first = simulate();
  Outcome second = simulate();
  EXPECT_GT(first.hits, 200) << "the bodies did collide";
  EXPECT_EQ(first.hits, second.hits);
  // Must stop the test on a mismatch, because memcmp reads the first run's length from both
  // buffers.
  ASSERT_EQ(first.poses.size(), second.poses.size());
  EXPECT_EQ(std::memcmp(first.poses.data(), second.poses.data(), first.poses.size() * sizeof(float)), 0);
}

}  // namespace
}  // namespace vt::test
