#pragma once
// The simulation records behind bodies, colliders and joints, and the tag every Bullet object carries back
// to them.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace vt {
class RigidBody;
class Collider;
class ConfigurableJoint;
}  // namespace vt

namespace vt::detail {

struct BodyProxy;
struct ColliderProxy;

/// Stored in every Bullet collision object's user pointer.
struct ObjectTag {
  enum class Kind { Body, Standalone } kind = Kind::Standalone;
  BodyProxy* body = nullptr;          // Body: the body; Standalone: the body a trigger moves with, if any
  ColliderProxy* collider = nullptr;  // Standalone only
  uint32_t layerBits = 0;             // layers of the colliders in this object
  uint32_t collideBits = 0;           // layers they touch
};

/// The shape parameters a collider was last built from; a change rebuilds its shape.
struct ShapeKey {
  int kind = -1;
  Vec3 dims{0};
  int axis = 0;
  Vec3 scale{0};
  uint64_t meshVersion = 0;
  bool convex = false;
  bool operator==(const ShapeKey&) const = default;
};

struct MeshData;

struct ColliderProxy {
  Collider* component = nullptr;
  uint32_t id = 0;  // registration order: sorts contact pairs deterministically
  // State as last applied to the simulation.
  bool valid = false;  // active, enabled and with a good shape
  bool trigger = false;
  int layer = 0;
  BodyProxy* owner = nullptr;
  ShapeKey shapeKey;
  std::string shapeError;  // the last bad-shape message, so it is logged once per change
  std::string poseError;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<MeshData> mesh;
  // Pose relative to the owner body (centre included), from the local transforms in between.
  Vec3 relPos{0};
  Quat relRot{1, 0, 0, 0};
  // Static colliders and triggers are Bullet objects of their own.
  std::unique_ptr<btCollisionObject> object;
  ObjectTag tag;
  Vec3 worldPos{0};
  Quat worldRot{1, 0, 0, 0};
};

struct BodyProxy {
  RigidBody* component = nullptr;
  uint32_t id = 0;
  bool live = false;  // object active: in the Bullet world
  bool dirty = true;  // colliders changed: shape and mass are rebuilt
  bool partsMoved = false;  // only the poses of compound parts changed
  bool kinematic = false;
  float mass = 1;
  std::string massError, dragError, angularDragError, maxAngularError, poseError;
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;
  btEmptyShape empty;
  ObjectTag tag;
  std::vector<ColliderProxy*> solids;  // compound children in order (or the one leaf shape)
  bool targetApplied = false;  // a move target was applied for this step
  bool hasWritten = false;             // pose below was written by the last step
  Vec3 writtenPos{0};
  Quat writtenRot{1, 0, 0, 0};
  // Velocities going into the step, for the relative velocity of contacts.
  Vec3 preVelocity{0}, preAngular{0}, prePosition{0};
};

struct JointProxy {
  ConfigurableJoint* component = nullptr;
  std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
  BodyProxy* a = nullptr;
  BodyProxy* b = nullptr;
  uint32_t motions = 0;
  Vec3 anchor{0};
  std::string error;
};

}  // namespace vt::detail
