#pragma once
// Triangle meshes: positions, normals, uvs, optional vertex colours and bone weights, indices split into
// sub-meshes (one material each). Front faces wind clockwise seen from the front, in the left-handed world.
// The data stays readable on the CPU so physics colliders and content can reuse it.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace vt {

struct SubMesh {
  uint32_t start = 0;  // first index
  uint32_t count = 0;  // number of indices
};

struct Bounds {
  Vec3 min{0};
  Vec3 max{0};
  Vec3 center() const { return (min + max) * 0.5f; }
  Vec3 size() const { return max - min; }
};

class Mesh {
 public:
  Mesh() = default;
  ~Mesh();
  /// Copies the data (not the GPU buffers).
  Mesh(const Mesh& o);
  Mesh& operator=(const Mesh&) = delete;

  std::vector<Vec3> positions;
  std::vector<Vec3> normals;
  std::vector<Vec2> uvs;
  /// Optional; white when empty.
  std::vector<Color> colors;
  std::vector<uint32_t> indices;
  /// Index ranges drawn with one material each; empty means one range over all indices.
  std::vector<SubMesh> submeshes;
  /// Optional skinning data: up to four bones per vertex and their weights (summing to 1).
  std::vector<glm::ivec4> boneIndices;
  std::vector<Vec4> boneWeights;

  /// Call after changing the data so it is uploaded again and the bounds recomputed.
  void changed();
  /// Number of sub-meshes (at least 1 when there are indices).
  size_t subMeshCount() const { return submeshes.empty() ? (indices.empty() ? 0 : 1) : submeshes.size(); }
  /// Index range of sub-mesh i (empty past the last).
  SubMesh subMesh(size_t i) const;
  /// Axis-aligned bounds of the positions (metres, mesh space).
  const Bounds& bounds() const;
  /// Smooth normals from the triangles (area weighted).
  void recalculateNormals();
  /// Appends another mesh (as one more sub-mesh when `asSubMesh`), transformed by `m`.
  void append(const Mesh& other, const Mat4& m = Mat4(1), bool asSubMesh = false);
  /// Flips any triangle whose winding disagrees with its vertex normals (builders use it to stay consistent).
  void orientToNormals();
  /// Number of triangles.
  size_t triangleCount() const { return indices.size() / 3; }

  // --- builders (metres; each centred on the origin unless said otherwise) ---
  /// Box of the given size, 24 vertices with flat faces, uvs 0-1 on each face.
  static std::shared_ptr<Mesh> box(Vec3 size = {1, 1, 1});
  /// UV sphere of `radius`.
  static std::shared_ptr<Mesh> sphere(float radius = 0.5f, int segments = 24, int rings = 16);
  /// Cylinder along y with caps, `height` long.
  static std::shared_ptr<Mesh> cylinder(float radius = 0.5f, float height = 2, int segments = 24);
  /// Cone along y, base at -height/2, tip at +height/2.
  static std::shared_ptr<Mesh> cone(float radius = 0.5f, float height = 1, int segments = 24);
  /// Capsule along y, `height` tip to tip (at least 2 * radius).
  static std::shared_ptr<Mesh> capsule(float radius = 0.5f, float height = 2, int segments = 24, int rings = 8);
  /// Torus around y: `radius` from the centre to the tube's centre, `tubeRadius` of the tube.
  static std::shared_ptr<Mesh> torus(float radius = 0.5f, float tubeRadius = 0.15f, int segments = 32, int sides = 12);
  /// Quad in the x-y plane facing -z (seen from a camera looking along +z), uvs 0-1.
  static std::shared_ptr<Mesh> quad(Vec2 size = {1, 1});
  /// Plane in the x-z plane facing +y, `divisions` squares along each side.
  static std::shared_ptr<Mesh> plane(Vec2 size = {10, 10}, int divisions = 10);
  /// Tube of `radius` swept along a path of points (open ends; `closed` joins the last point to the first).
  static std::shared_ptr<Mesh> tube(const std::vector<Vec3>& path, float radius, int sides = 12, bool closed = false);
  /// Flat ring (washer) around y: inner and outer radius, `height` thick, with inner and outer walls.
  static std::shared_ptr<Mesh> ring(float innerRadius, float outerRadius, float height, int segments = 48);

  // --- renderer internals ---
  /// Uploads when needed and binds the vertex array (needs a current context).
  void bind();

 private:
  void release();
  mutable Bounds bounds_;
  mutable bool boundsDirty_ = true;
  uint64_t version_ = 1;
  uint64_t uploaded_ = 0;
  unsigned generation_ = 0;
  unsigned vao_ = 0, vbo_ = 0, ebo_ = 0;
};

using MeshRef = std::shared_ptr<Mesh>;

}  // namespace vt
