#pragma once
// The physics facade: ray casts, the layer collision matrix and gravity, for the current world.
#include <cstdint>
#include <limits>

#include "engine/core/Math.h"

namespace vt {

class Collider;
class Object;
class RigidBody;

struct RaycastHit {
  /// Where the ray met the collider (world, metres).
  Vec3 point{0};
  /// Surface normal there (world axes, unit length).
  Vec3 normal{0};
  Collider* collider = nullptr;
  /// Distance from the ray's origin (metres).
  float distance = 0;
  /// The hit collider's object.
  Object* object() const;
  /// The hit collider's rigid body, or nullptr when it is static.
  RigidBody* rigidbody() const;
};

class Physics {
 public:
  static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  /// Nearest collider (triggers included) hit by a ray within `maxDistance` metres whose layer is in
  /// `layerMask` (bit n = layer n); nearer colliders on other layers are passed through. False when none.
  static bool raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance = kInfinity,
                      uint32_t layerMask = kAllLayers);
  /// Lets colliders on layers a and b (0-31) touch and trigger each other, or not.
  static void setLayerCollision(int a, int b, bool collide);
  /// True when layers a and b touch each other (all pairs do by default).
  static bool layersCollide(int a, int b);
  /// The layers that `layer` touches, as a bit mask.
  static uint32_t collisionMask(int layer);
  /// Makes every layer pair touch again.
  static void resetLayerCollisions();
  /// Acceleration of bodies that use gravity (m/s^2, world axes; default (0, -9.81, 0)).
  static Vec3 gravity();
  /// Sets the acceleration of bodies that use gravity (m/s^2).
  static void setGravity(const Vec3& g);
  /// Grows each time the layer matrix changes (the physics world re-filters its pairs).
  static uint64_t layerVersion();
};

}  // namespace vt
