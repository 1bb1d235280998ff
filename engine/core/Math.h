#pragma once
// Math conventions of the engine: a left-handed world (x right, y up, z forward), Euler angles in degrees
// composed as q = qy * qx * qz, colours as 0-1 floats.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace vt {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;
using Mat3 = glm::mat3;

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  /// A colour from 0-255 channel values (alpha 0-255 as well).
  static Color from255(float r, float g, float b, float a = 255.0f) { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
  bool operator==(const Color&) const = default;
};

namespace math {
constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

/// World forward, +z.
inline Vec3 forward() { return {0, 0, 1}; }
/// World up, +y.
inline Vec3 up() { return {0, 1, 0}; }
/// World right, +x.
inline Vec3 right() { return {1, 0, 0}; }
/// The rotation that turns nothing.
inline Quat identity() { return Quat(1, 0, 0, 0); }

/// Rotation from Euler angles in degrees: about z, then x, then y.
Quat euler(float x, float y, float z);
/// Rotation from Euler angles in degrees: about z, then x, then y.
inline Quat euler(const Vec3& e) { return euler(e.x, e.y, e.z); }
/// Euler angles in degrees of a rotation, each in [0, 360), x from asin so within [0, 90] or [270, 360).
Vec3 eulerAngles(const Quat& q);
/// Rotation of `degrees` about `axis`.
Quat angleAxis(float degrees, const Vec3& axis);
/// Rotation that turns +z to `forward` with +y as close to `up` as possible.
Quat lookRotation(const Vec3& forward, const Vec3& up = {0, 1, 0});
/// Smallest rotation taking direction `from` to direction `to`.
Quat fromToRotation(const Vec3& from, const Vec3& to);
/// Angle between two rotations in degrees, [0, 180].
float angle(const Quat& a, const Quat& b);
/// Angle between two vectors in degrees, [0, 180].
float angle(const Vec3& a, const Vec3& b);
/// Angle from `from` to `to` in degrees, signed by the side of `axis`, [-180, 180].
float signedAngle(const Vec3& from, const Vec3& to, const Vec3& axis);
/// Spherical interpolation of rotations, t clamped to [0, 1], the short way round.
Quat slerp(const Quat& a, const Quat& b, float t);
/// Spherical interpolation of rotations without clamping t.
Quat slerpUnclamped(const Quat& a, const Quat& b, float t);
/// Spherical interpolation of vectors: direction along the great circle, length linearly, t clamped.
Vec3 slerp(const Vec3& a, const Vec3& b, float t);
/// Turns `from` toward `to` by at most `maxDegrees`.
Quat rotateTowards(const Quat& from, const Quat& to, float maxDegrees);
/// Moves `current` toward `target` by at most `maxDelta`.
Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDelta);

/// Clamps t to [0, 1].
inline float clamp01(float t) { return t < 0 ? 0 : (t > 1 ? 1 : t); }
/// Linear interpolation with t clamped to [0, 1].
inline float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
/// Linear interpolation without clamping t.
inline float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
/// Linear interpolation of vectors with t clamped to [0, 1].
inline Vec3 lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * clamp01(t); }
/// Linear interpolation of vectors without clamping t.
inline Vec3 lerpUnclamped(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }
/// Linear interpolation of colours with t clamped to [0, 1].
Color lerp(const Color& a, const Color& b, float t);
/// from + (to - from) * (3t^2 - 2t^3), t clamped to [0, 1].
float smoothStep(float from, float to, float t);
/// Where `value` lies between a and b as a fraction clamped to [0, 1] (0 when a == b).
float inverseLerp(float a, float b, float value);
/// Angle difference wrapped to [-180, 180] degrees.
float deltaAngle(float current, float target);
/// Interpolates angles in degrees the short way, t clamped.
float lerpAngle(float a, float b, float t);
/// Wraps t into [0, length).
float repeat(float t, float length);
/// Rotates `v` by `degrees` about `axis` through the origin.
inline Vec3 rotate(const Vec3& v, float degrees, const Vec3& axis) { return angleAxis(degrees, axis) * v; }
/// True when the two floats differ by less than a small tolerance.
bool approximately(float a, float b);
}  // namespace math
}  // namespace vt
