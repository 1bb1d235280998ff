// Math conventions: Euler angles, interpolation, random ranges.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace vt {
namespace {

using namespace math;

void expectVec(const Vec3& a, const Vec3& b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps) << "x";
  EXPECT_NEAR(a.y, b.y, eps) << "y";
  EXPECT_NEAR(a.z, b.z, eps) << "z";
}

struct EulerCase {
  Vec3 in;
  Vec3 readBack;
};

TEST(Math, EulerRoundTrips) {
  const EulerCase cases[] = {
      {{0, 0, 0}, {0, 0, 0}},         {{30, 0, 0}, {30, 0, 0}},     {{0, 45, 0}, {0, 45, 0}},
      {{0, 0, 60}, {0, 0, 60}},       {{10, 20, 30}, {10, 20, 30}}, {{-10, -20, -30}, {350, 340, 330}},
      {{100, 0, 0}, {80, 180, 180}},  {{0, 370, 0}, {0, 10, 0}},    {{45, 135, 270}, {45, 135, 270}},
      {{80, 200, 10}, {80, 200, 10}},
  };
  for (const auto& c : cases) {
    Quat q = euler(c.in);
    Vec3 back = eulerAngles(q);
    expectVec(back, c.readBack);
    // Whatever the reading, it is the same rotation.
    EXPECT_LT(angle(euler(back), q), 0.05f);
  }
}

TEST(Math, EulerComposesZThenXThenY) {
  Quat q = euler(90, 90, 0);
  // Forward turned down by x, then that turned about y: (0,0,1) -> (0,-1,0) stays (0,-1,0).
  expectVec(q * Vec3(0, 0, 1), {0, -1, 0});
  expectVec(euler(0, 90, 0) * Vec3(0, 0, 1), {1, 0, 0});   // left-handed: turning right about y
  expectVec(euler(0, 0, 90) * Vec3(1, 0, 0), {0, 1, 0});
}

TEST(Math, InterpolationRules) {
  EXPECT_FLOAT_EQ(lerp(0, 10, 1.5f), 10);
  EXPECT_FLOAT_EQ(lerp(0, 10, -1), 0);
  EXPECT_FLOAT_EQ(lerpUnclamped(0, 10, 1.5f), 15);
  EXPECT_FLOAT_EQ(smoothStep(0, 10, 0.5f), 5);
  EXPECT_FLOAT_EQ(smoothStep(0, 10, 0.25f), 10 * (3 * 0.0625f - 2 * 0.015625f));
  EXPECT_FLOAT_EQ(smoothStep(2, 4, 7), 4);
  // Vector slerp: along the great circle, length linear.
  Vec3 s = slerp(Vec3(2, 0, 0), Vec3(0, 0, 4), 0.5f);
  EXPECT_NEAR(glm::length(s), 3, 1e-4);
  EXPECT_NEAR(angle(s, Vec3(1, 0, 1)), 0, 1e-2);
  // Quaternion slerp clamps and goes the short way.
  Quat a = euler(0, 10, 0), b = euler(0, 350, 0);
  EXPECT_NEAR(eulerAngles(slerp(a, b, 0.5f)).y, 0, 1e-2);
  EXPECT_LT(angle(slerp(a, b, 2.0f), b), 1e-2f);
  EXPECT_NEAR(angle(rotateTowards(euler(0, 0, 0), euler(0, 90, 0), 30), euler(0, 30, 0)), 0, 1e-2);
  EXPECT_NEAR(signedAngle({0, 0, 1}, {1, 0, 0}, {0, 1, 0}), 90, 1e-3);
  EXPECT_NEAR(signedAngle({0, 0, 1}, {-1, 0, 0}, {0, 1, 0}), -90, 1e-3);
  EXPECT_NEAR(angle(Vec3(1, 0, 0), Vec3(-1, 0, 0)), 180, 1e-3);
  expectVec(lookRotation({1, 0, 0}) * Vec3(0, 0, 1), {1, 0, 0});
  expectVec(lookRotation({0, 1, 0}) * Vec3(0, 0, 1), {0, 1, 0});  // parallel to up still gives a rotation
}

TEST(Math, RandomRangeEdges) {
  Random::seed(42);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int r = Random::range(0, 3);
    ASSERT_GE(r, 0);
    ASSERT_LT(r, 3);
    seen.insert(r);
    int rev = Random::range(5, 2);  // b < r <= a
    ASSERT_GT(rev, 2);
    ASSERT_LE(rev, 5);
    float f = Random::range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
  }
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_EQ(Random::range(7, 7), 7);
  EXPECT_FLOAT_EQ(Random::range(2.5f, 2.5f), 2.5f);
  // Same seed, same sequence.
  Random::seed(9);
  int a = Random::range(0, 1000000);
  Random::seed(9);
  EXPECT_EQ(Random::range(0, 1000000), a);
}

}  // namespace
}  // namespace vt
