/*
 * Rotation, angle and interpolation helpers on top of glm. Callers pass and receive angles in
 * degrees, which are converted to radians only around the trigonometric calls. Vectors too short
 * to have a direction get a fallback result instead of a division by almost zero, and cosines are
 * limited to 1 before acos so that rounding cannot produce NaN.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace vt::math {
namespace {
float wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  // fmod keeps the sign, so -90 stays -90 and becomes 270 here.
  if (r < 0) r += 360.0f;
  // A tiny negative angle plus 360 can round to exactly 360, which would break the range of 0 up
  // to but not including 360.
  if (r >= 360.0f) r -= 360.0f;
  return r;
}
// Row r, column c of a glm (column-major) matrix.
float at(const Mat3& m, int r, int c) { return m[c][r]; }
}  // namespace

Quat angleAxis(float degrees, const Vec3& axis) {
  float len = glm::length(axis);
  if (len < 1e-9f) return identity();
  return glm::angleAxis(degrees * kDeg2Rad, axis / len);
}

Quat euler(float x, float y, float z) {
  // The rightmost factor acts first: z, then x, then y. eulerAngles() takes the matrix apart
  // assuming this order.
  return angleAxis(y, {0, 1, 0}) * angleAxis(x, {1, 0, 0}) * angleAxis(z, {0, 0, 1});
}

Vec3 eulerAngles(const Quat& q) {
  Mat3 m = glm::mat3_cast(glm::normalize(q));
  // In the y-x-z order this element is -sin(x); the clamp keeps asin defined.
  float s = std::clamp(-at(m, 1, 2), -1.0f, 1.0f);
  float x = std::asin(s);
  float y, z;
  if (std::abs(s) < 0.99999f) {
    y = std::atan2(at(m, 0, 2), at(m, 2, 2));
    z = std::atan2(at(m, 1, 0), at(m, 1, 1));
  } else {
    // Gimbal lock: put the whole turn into y.
    y = std::atan2(-at(m, 2, 0), at(m, 0, 0));
    z = 0;
  }
  return {wrap360(x * kRad2Deg), wrap360(y * kRad2Deg), wrap360(z * kRad2Deg)};
}

Quat lookRotation(const Vec3& forward, const Vec3& up) {
  float len = glm::length(forward);
  if (len < 1e-9f) return identity();
  Vec3 z = forward / len;
  // `up` is only a hint: the right vector comes from it, then the true up is rebuilt perpendicular
  // to both. The cross product order keeps the matrix a rotation rather than a mirror.
  Vec3 x = glm::cross(up, z);
  if (glm::length(x) < 1e-6f) {
    // forward is parallel to up: pick any perpendicular right vector.
    x = glm::cross(std::abs(z.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0), z);
  }
  x = glm::normalize(x);
  Vec3 y = glm::cross(z, x);
  Mat3 m(x, y, z);
  return glm::normalize(glm::quat_cast(m));
}

Quat fromToRotation(const Vec3& from, const Vec3& to) {
  float lf = glm::length(from), lt = glm::length(to);
  if (lf < 1e-9f || lt < 1e-9f) return identity();
  Vec3 a = from / lf, b = to / lt;
  float d = std::clamp(glm::dot(a, b), -1.0f, 1.0f);
  if (d > 0.999999f) return identity();
  // Opposite vectors have no usable cross product, so any perpendicular axis serves for the half
  // turn. The second try covers `a` lying along x.
  if (d < -0.999999f) {
    Vec3 axis = glm::cross(Vec3(1, 0, 0), a);
    if (glm::length(axis) < 1e-6f) axis = glm::cross(Vec3(0, 1, 0), a);
    return glm::angleAxis(kPi, glm::normalize(axis));
  }
  return glm::angleAxis(std::acos(d), glm::normalize(glm::cross(a, b)));
}

float angle(const Quat& a, const Quat& b) {
  // q and -q are the same rotation, hence the absolute value.
  float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  return d > 0.9999999f ? 0.0f : 2.0f * std::acos(d) * kRad2Deg;
}

float angle(const Vec3& a, const Vec3& b) {
  float denom = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
  if (denom < 1e-15f) return 0;
  return std::acos(std::clamp(glm::dot(a, b) / denom, -1.0f, 1.0f)) * kRad2Deg;
}

float signedAngle(const Vec3& from, const Vec3& to, const Vec3& axis) {
  float a = angle(from, to);
  // From x to y about z gives +90, about -z gives -90.
  float s = glm::dot(axis, glm::cross(from, to));
  return s < 0 ? -a : a;
}

Quat slerpUnclamped(const Quat& a, const Quat& b, float t) {
  // Flipping the sign keeps the rotation but takes the shorter way round.
  Quat bb = glm::dot(a, b) < 0 ? -b : b;
  return glm::normalize(glm::slerp(a, bb, t));
}

Quat slerp(const Quat& a, const Quat& b, float t) { return slerpUnclamped(a, b, clamp01(t)); }

Vec3 slerp(const Vec3& a, const Vec3& b, float t) {
  t = clamp01(t);
  float la = glm::length(a), lb = glm::length(b);
  // Length and direction are blended separately: halfway from (2,0,0) to (0,4,0) is a vector of
  // length 3 at 45 degrees.
  float len = la + (lb - la) * t;
  if (la < 1e-9f || lb < 1e-9f) return lerp(a, b, t);
  Vec3 na = a / la, nb = b / lb;
  float d = std::clamp(glm::dot(na, nb), -1.0f, 1.0f);
  float theta = std::acos(d);
  if (theta < 1e-5f) return glm::normalize(lerp(na, nb, t)) * len;
  Vec3 axis = glm::cross(na, nb);
  if (glm::length(axis) < 1e-6f) {
    axis = glm::cross(Vec3(1, 0, 0), na);
    if (glm::length(axis) < 1e-6f) axis = glm::cross(Vec3(0, 1, 0), na);
  }
  Vec3 dir = glm::angleAxis(theta * t, glm::normalize(axis)) * na;
  return dir * len;
}

Quat rotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
  float a = angle(from, to);
  if (a < 1e-6f) return to;
  // A limit of 30 on a 90 degree turn gives t = 1/3; the cap at 1 prevents overshoot.
  return slerpUnclamped(from, to, std::min(1.0f, maxDegrees / a));
}

Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
  Vec3 d = target - current;
  float len = glm::length(d);
  // Lands exactly on the target once it is within reach.
  if (len <= maxDelta || len < 1e-9f) return target;
  return current + d / len * maxDelta;
}

Color lerp(const Color& a, const Color& b, float t) {
  t = clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

float smoothStep(float from, float to, float t) {
  t = clamp01(t);
  return from + (to - from) * (3 * t * t - 2 * t * t * t);
}

float inverseLerp(float a, float b, float value) {
  // Equal ends would divide by zero. Reversed ends work: a = 10, b = 0, value 2.5 gives 0.75.
  if (a == b) return 0;
  return clamp01((value - a) / (b - a));
}

// floor makes negative values wrap upwards: -30 with length 360 gives 330. The clamp absorbs
// rounding at the ends.
float repeat(float t, float length) { return std::clamp(t - std::floor(t / length) * length, 0.0f, length); }

float deltaAngle(float current, float target) {
  float d = repeat(target - current, 360.0f);
  // Picks the shorter way: 10 to 350 gives 340, then -20.
  if (d > 180.0f) d -= 360.0f;
  return d;
}

float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * clamp01(t); }

bool approximately(float a, float b) {
  // The tolerance grows with the larger magnitude, about 0.001 at 1000, and stays at 1e-6 for
  // values below 1.
  return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1e-6f);
}

}  // namespace vt::math
