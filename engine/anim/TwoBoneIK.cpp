#include "engine/anim/TwoBoneIK.h"

#include <algorithm>
#include <cmath>

namespace vt {
namespace {

// Any unit vector at right angles to `n`, for a pole that lies along the arm.
Vec3 anyPerpendicular(const Vec3& n) {
  Vec3 a = std::fabs(n.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
  return glm::normalize(glm::cross(glm::cross(n, a), n));
}

}  // namespace

TwoBoneSolution solveTwoBone(const Vec3& root, float a, float b, const Vec3& goal, const Vec3& pole) {
  Vec3 toGoal = goal - root;
  float d = glm::length(toGoal);
  Vec3 n = d > 1e-6f ? toGoal / d : Vec3(0, 0, 1);
  Vec3 side = pole - n * glm::dot(pole, n);
  side = glm::length(side) > 1e-5f ? glm::normalize(side) : anyPerpendicular(n);

  float reach = a + b;
  if (d >= reach) return {root + n * a, root + n * reach, d <= reach + 1e-5f};
  float minReach = std::fabs(a - b);
  float dc = std::max(d, minReach + 1e-5f);
  // Law of cosines: the angle at the root between the root-goal line and the upper bone.
  float cosA = std::clamp((a * a + dc * dc - b * b) / (2 * a * dc), -1.0f, 1.0f);
  float sinA = std::sqrt(std::max(0.0f, 1 - cosA * cosA));
  Vec3 elbow = root + a * (cosA * n + sinA * side);
  Vec3 end = root + n * dc;
  return {elbow, end, d >= minReach};
}

}  // namespace vt
