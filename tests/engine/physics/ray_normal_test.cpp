// Ray casts onto turned boxes report the face's own normal and a point on the face: a laser pointer's reticle
// lies flat on a panel at any angle.
#include "tests/engine/physics/PhysicsTest.h"

namespace vt::test {
namespace {

class RayNormal : public PhysicsTest {};

TEST_F(RayNormal, TurnedBoxesGiveTheFaceNormalAndAPointOnTheFace) {
  struct Case {
    Vec3 size;
    Vec3 euler;
  };
  const Case cases[] = {{{0.4f, 0.2f, 0.02f}, {0, 30, 0}}, {{0.4f, 0.2f, 0.02f}, {20, -50, 10}},
                        {{1, 1, 1}, {0, 40, 0}},           {{2, 0.05f, 0.6f}, {-70, 0, 0}}};
  for (const Case& c : cases) {
    BoxCollider* b = box("panel", {0, 0, 3}, c.size);
    b->object()->setEulerAngles(c.euler);
    // A ray through the centre enters by the slab it reaches last: the axis with the least half size per unit
    // of the ray along it; the face is the one on the ray's side.
    Object* o = b->object();
    const Vec3 axes[3] = {o->right(), o->up(), o->forward()};
    Vec3 want(0);
    float nearest = 1e9f;
    for (int i = 0; i < 3; ++i) {
      const float along = std::fabs(axes[i].z);
      if (along > 1e-4f && c.size[i] * 0.5f / along < nearest) {
        nearest = c.size[i] * 0.5f / along;
        want = axes[i].z > 0 ? -axes[i] : axes[i];
      }
    }
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit, 10));
    EXPECT_LT(math::angle(hit.normal, want), 0.1f) << c.euler.x << "," << c.euler.y << "," << c.euler.z;
    const Vec3 local = o->inverseTransformPoint(hit.point);
    const Vec3 half = c.size * 0.5f;
    EXPECT_NEAR(std::max({std::fabs(local.x) / half.x, std::fabs(local.y) / half.y, std::fabs(local.z) / half.z}), 1,
                1e-3f)
        << "on the surface, " << c.euler.x << "," << c.euler.y << "," << c.euler.z;
    world.destroyNow(o);
  }
}

}  // namespace
}  // namespace vt::test
