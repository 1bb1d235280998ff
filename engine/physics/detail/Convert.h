/*
 * Converts vectors, quaternions and poses between the engine's types and Bullet's, and tests
 * engine values for NaN and infinity.
 */
#pragma once
// Conversions between the engine's vectors and Bullet's.
#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "engine/core/Math.h"

namespace vt::detail {

inline btVector3 toBt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline Vec3 toVt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
// Quat takes w first while btQuaternion takes it last, so identity is (1, 0, 0, 0) here and (0, 0,
// 0, 1) there.
inline Quat toVt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform toBt(const Vec3& p, const Quat& q) { return btTransform(toBt(q), toBt(p)); }

inline bool finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
inline bool finite(const Quat& q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

}  // namespace vt::detail
