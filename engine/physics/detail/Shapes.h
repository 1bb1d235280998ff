#pragma once
// Bullet shapes for colliders, checked for bad sizes and meshes.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/detail/Proxies.h"

namespace vt::detail {

/// Vertex and index storage a Bullet triangle mesh points into.
struct MeshData {
  std::vector<btScalar> vertices;
  std::vector<int> indices;
  std::unique_ptr<btTriangleIndexVertexArray> array;
};

/// The parameters of a collider's shape at world scale `scale`; `convex` for a mesh under a body.
ShapeKey shapeKeyOf(const Collider& c, const Vec3& scale, bool convex);

/// Builds the shape for `key`; nullptr with `error` set when the collider's sizes or mesh are unusable.
std::unique_ptr<btCollisionShape> buildShape(const Collider& c, const ShapeKey& key, std::unique_ptr<MeshData>& mesh,
                                             std::string& error);

}  // namespace vt::detail
