#pragma once
// A mesh collider: a triangle mesh when static, its convex hull when it moves with a rigid body.
// It takes plain vertex and index lists, so physics needs nothing from the renderer.
#include <cstdint>
#include <vector>

#include "engine/physics/Collider.h"

namespace vt {

class MeshCollider : public Collider {
 public:
  MeshCollider() : Collider(Kind::Mesh) {}
  /// Sets the mesh: vertices in local space (metres) and three indices per triangle.
  void setMesh(std::vector<Vec3> vertices, std::vector<uint32_t> triangles);
  /// Vertices in local space (metres).
  const std::vector<Vec3>& vertices() const { return vertices_; }
  /// Three vertex indices per triangle.
  const std::vector<uint32_t>& triangles() const { return triangles_; }
  /// Grows each time the mesh is set (physics rebuilds the shape when it changes).
  uint64_t version() const { return version_; }

 private:
  std::vector<Vec3> vertices_;
  std::vector<uint32_t> triangles_;
  uint64_t version_ = 0;
};

}  // namespace vt
