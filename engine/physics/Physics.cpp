/*
 * Answers ray casts through the current world's PhysicsWorld, and keeps the layer matrix and
 * gravity in one static Settings object, so both carry over from one world to the next. Changes to
 * the matrix raise a version number that readers can compare with the one they last saw; gravity
 * has no such count.
 */
#include "engine/physics/Physics.h"

#include <array>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace vt {
namespace {

struct Settings {
  std::array<uint32_t, 32> mask;
  Vec3 gravity{0, -9.81f, 0};
  uint64_t version = 1;
  Settings() { mask.fill(Physics::kAllLayers); }
};

Settings& settings() {
  static Settings s;
  return s;
}

bool validLayer(int l) { return l >= 0 && l < 32; }

}  // namespace

Object* RaycastHit::object() const { return collider ? collider->object() : nullptr; }
RigidBody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

bool Physics::raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask) {
  // Without a world or a PhysicsWorld this is a miss, and hit is not written.
  if (!World::hasCurrent()) return false;
  auto* pw = World::current().system<PhysicsWorld>();
  return pw && pw->raycast(origin, direction, hit, maxDistance, layerMask);
}

void Physics::setLayerCollision(int a, int b, bool collide) {
  if (!validLayer(a) || !validLayer(b)) {
    logf("physics: setLayerCollision({}, {}): layers are 0-31; ignored", a, b);
    return;
  }
  auto& s = settings();
  // Setting a pair to the state it already has leaves the version alone.
  if (layersCollide(a, b) == collide) return;
  if (collide) {
    s.mask[a] |= 1u << b;
    s.mask[b] |= 1u << a;
  } else {
    // Both halves are written to keep the matrix symmetric: for layers 3 and 5, bit 5 of mask[3]
    // and bit 3 of mask[5] are cleared.
    s.mask[a] &= ~(1u << b);
    s.mask[b] &= ~(1u << a);
  }
  ++s.version;
}

bool Physics::layersCollide(int a, int b) {
  if (!validLayer(a) || !validLayer(b)) return false;
  return (settings().mask[a] >> b) & 1u;
}

uint32_t Physics::collisionMask(int layer) { return validLayer(layer) ? settings().mask[layer] : 0; }

void Physics::resetLayerCollisions() {
  auto& s = settings();
  s.mask.fill(kAllLayers);
  ++s.version;
}

Vec3 Physics::gravity() { return settings().gravity; }

void Physics::setGravity(const Vec3& g) {
  if (!(std::isfinite(g.x) && std::isfinite(g.y) && std::isfinite(g.z))) {
    logf("physics: gravity ({}, {}, {}) is not finite; kept ({}, {}, {})", g.x, g.y, g.z, settings().gravity.x,
         settings().gravity.y, settings().gravity.z);
    return;
  }
  settings().gravity = g;
}

uint64_t Physics::layerVersion() { return settings().version; }

}  // namespace vt
