// Layers: the collision matrix for contacts and triggers, and layer-masked ray casts.
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsTest.h"

namespace vt::test {
namespace {

using Layers = PhysicsTest;

// Two tests on layer filtering: one drives the pair matrix and checks it against a moving ball,
// the other gives ray casts a bit mask. Each object's layer is set after it is created. The matrix
// is static state of Physics, not part of the world, so the first test resets it at the end.
TEST_F(Layers, TheMatrixDecidesWhichLayersTouch) {
  EXPECT_TRUE(Physics::layersCollide(8, 9)) << "all pairs touch by default";
  Physics::setLayerCollision(8, 9, false);
  EXPECT_FALSE(Physics::layersCollide(8, 9));
  EXPECT_FALSE(Physics::layersCollide(9, 8));
  EXPECT_TRUE(Physics::layersCollide(8, 10));
  // Bit n stands for layer n, so with only the pair 8/9 off, bit 9 alone is clear: 0xFFFFFDFF.
  EXPECT_EQ(Physics::collisionMask(8), ~(1u << 9));

  // A ball on layer 8 flies through a wall and a trigger on layer 9, then stops at a wall on layer 10.
  BoxCollider* ghostWall = box("ghostWall", {0, 0, 3}, {4, 4, 0.5f});
  ghostWall->object()->setLayer(9);
  BoxCollider* zone = box("zone", {0, 0, 5}, {4, 4, 1});
  zone->isTrigger = true;
  zone->object()->setLayer(9);
  auto* zoneLog = zone->object()->addComponent<ContactLog>();
  BoxCollider* wall = box("wall", {0, 0, 8}, {4, 4, 0.5f});
  wall->object()->setLayer(10);
  auto* ball = sphereBody("ball", {0, 0, 0});
  ball->object()->setLayer(8);
  auto* ballLog = ball->object()->addComponent<ContactLog>();
  ball->setVelocity({0, 0, 5});
  steps(100);
  // The whole list is compared, so a touch on ghostWall, or a second hit on the wall, would fail
  // here.
  EXPECT_EQ(ballLog->events, (std::vector<std::string>{"hit wall"}));
  EXPECT_TRUE(zoneLog->events.empty());
  // The wall's near face is at 8 - 0.25 = 7.75, and the ball's centre must stay short of it.
  EXPECT_LT(ball->object()->position().z, 7.3f);

  // Changing the matrix while objects exist re-filters them at the next step.
  Physics::setLayerCollision(8, 10, false);
  ball->setVelocity({0, 0, 5});
  steps(60);
  EXPECT_GT(ball->object()->position().z, 9);
  Physics::resetLayerCollisions();
  EXPECT_TRUE(Physics::layersCollide(8, 9));
}

TEST_F(Layers, RayCastFindsTheNearestOnTheMaskTriggersIncluded) {
  struct Placed {
    const char* name;
    float z;
    int layer;
    bool trigger;
  };
  const Placed placed[] = {{"near", 2, 5, false}, {"middle", 4, 6, true}, {"far", 6, 7, false}};
  for (const Placed& p : placed) {
    BoxCollider* b = box(p.name, {0, 0, p.z}, {2, 2, 1});
    b->isTrigger = p.trigger;
    b->object()->setLayer(p.layer);
  }
  struct Cast {
    uint32_t mask;
    float maxDistance;
    const char* expect;  // nullptr: no hit
    float distance;
  };
  // Boxes are 1 deep, so each near face lies 0.5 before its centre: 2 - 0.5 = 1.5. The fourth cast
  // reaches 5.0 and misses the face at 5.5.
  const Cast casts[] = {
      {Physics::kAllLayers, Physics::kInfinity, "near", 1.5f},
      {(1u << 6) | (1u << 7), Physics::kInfinity, "middle", 3.5f},
      {1u << 7, Physics::kInfinity, "far", 5.5f},
      {1u << 7, 5.0f, nullptr, 0},
      {1u << 3, 100.0f, nullptr, 0},
  };
  steps(1);
  for (const Cast& c : casts) {
    RaycastHit hit;
    // The direction has length 2 on purpose: distances must come back in world units, 1.5 and not
    // 0.75.
    bool found = Physics::raycast({0, 0, 0}, {0, 0, 2}, hit, c.maxDistance, c.mask);
    ASSERT_EQ(found, c.expect != nullptr) << "mask " << c.mask;
    if (!found) continue;
    EXPECT_EQ(hit.object()->name(), c.expect);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1, 1e-4f);
  }
}

}  // namespace
}  // namespace vt::test
