/*
 * Turns a collider into a Bullet collision shape in two steps. shapeKeyOf folds the world scale
 * into a small key of dimensions, and buildShape makes the shape from that key, reading the
 * collider again for its kind, mesh data and error texts, so both calls need the same collider.
 * Bad sizes, directions, indices or vertices give nullptr and a message naming the object. A
 * non-convex mesh also fills a MeshData that the shape points into, so the caller must keep it
 * alive as long as the shape.
 */
#include "engine/physics/detail/Shapes.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/detail/Convert.h"

namespace vt::detail {
namespace {

float maxAbs(float a, float b) { return std::max(std::abs(a), std::abs(b)); }

// False for NaN and infinity as well as for zero or negative parts, so one call covers every way a
// size or scale can be unusable.
bool positive(const Vec3& v) { return finite(v) && v.x > 0 && v.y > 0 && v.z > 0; }

std::string describe(const Collider& c, const char* type) {
  return fmt::format("physics: {} on \"{}\"", type, c.object()->name());
}

// Checks the mesh before Bullet sees it, then builds one of two shapes. A convex key gives a hull
// around the vertices, which ignores the triangles and leaves `mesh` null. Otherwise the triangles
// are kept as they are and `mesh` receives the arrays the shape reads from.
std::unique_ptr<btCollisionShape> buildMesh(const MeshCollider& m, const ShapeKey& key,
                                            std::unique_ptr<MeshData>& mesh, std::string& error) {
  const auto& verts = m.vertices();
  const auto& tris = m.triangles();
  if (tris.empty() || verts.empty() || tris.size() % 3 != 0) {
    error = fmt::format("{} has no triangles ({} vertices, {} indices); collider skipped", describe(m, "MeshCollider"),
                        verts.size(), tris.size());
    return nullptr;
  }
  // Bullet follows the indices without a range check, so one index past the end would read outside
  // the vertex array.
  for (size_t i = 0; i < tris.size(); ++i)
    if (tris[i] >= verts.size()) {
      error = fmt::format("{}: triangle index {} at {} is past the {} vertices; collider skipped",
                          describe(m, "MeshCollider"), tris[i], i, verts.size());
      return nullptr;
    }
  for (size_t i = 0; i < verts.size(); ++i)
    if (!finite(verts[i])) {
      error = fmt::format("{}: vertex {} is not a finite number; collider skipped", describe(m, "MeshCollider"), i);
      return nullptr;
    }
  if (key.convex) {
    auto hull = std::make_unique<btConvexHullShape>();
    // Passing false skips the bounding box update per point. The single recalcLocalAabb() after
    // the loop makes up for it and must not be dropped.
    for (const Vec3& v : verts) hull->addPoint(toBt(v * key.scale), false);
    hull->recalcLocalAabb();
    hull->setMargin(0.005f);
    return hull;
  }
  mesh = std::make_unique<MeshData>();
  // The scale is baked into the copied vertices, so the shape needs no local scaling of its own.
  mesh->vertices.reserve(verts.size() * 3);
  for (const Vec3& v : verts) {
    Vec3 s = v * key.scale;
    mesh->vertices.insert(mesh->vertices.end(), {s.x, s.y, s.z});
  }
  mesh->indices.assign(tris.begin(), tris.end());
  // Bullet stores these raw pointers and copies nothing. Both vectors must be full before data()
  // is taken, because a later resize could move their storage. The counts are triangles and
  // vertices, the strides are bytes: 12 indices make 4 triangles, each 3 * sizeof(int) apart.
  mesh->array = std::make_unique<btTriangleIndexVertexArray>(
      static_cast<int>(tris.size() / 3), mesh->indices.data(), static_cast<int>(3 * sizeof(int)),
      static_cast<int>(verts.size()), mesh->vertices.data(), static_cast<int>(3 * sizeof(btScalar)));
  // The constructor builds the bounding volume tree right here, so the vertices have to be
  // complete and finite by now. Changing them later would leave the tree out of date.
  return std::make_unique<btBvhTriangleMeshShape>(mesh->array.get(), true);
}

}  // namespace

// Fills just the fields that matter for the collider's kind; the others keep their defaults.
// Nothing is rejected here: a negative size stays negative in the key, and buildShape refuses it.
ShapeKey shapeKeyOf(const Collider& c, const Vec3& scale, bool convex) {
  ShapeKey k;
  k.kind = static_cast<int>(c.kind());
  // Mirroring is dropped: scale (-2, 1, 1) gives the same key as (2, 1, 1).
  Vec3 s = glm::abs(scale);
  switch (c.kind()) {
    case Collider::Kind::Box:
      k.dims = static_cast<const BoxCollider&>(c).size * s;
      break;
    case Collider::Kind::Sphere:
      // A sphere can't stretch, so the largest axis decides: radius 0.5 at scale (1, 3, 2) becomes
      // 1.5.
      k.dims.x = static_cast<const SphereCollider&>(c).radius * std::max({s.x, s.y, s.z});
      break;
    case Collider::Kind::Capsule: {
      auto& cap = static_cast<const CapsuleCollider&>(c);
      k.axis = cap.direction;
      // Clamped only so that s[a] stays in range. The key keeps the raw direction, and buildShape
      // reports a bad one.
      int a = std::clamp(cap.direction, 0, 2);
      // The radius takes the larger of the two scales across the axis, the height the scale along
      // it. Radius 0.5 and height 2 along y at scale (1, 3, 2) give radius 1 and height 6.
      float across = a == 0 ? maxAbs(s.y, s.z) : (a == 1 ? maxAbs(s.x, s.z) : maxAbs(s.x, s.y));
      k.dims = Vec3(cap.radius * across, cap.height * s[a], 0);
      break;
    }
    case Collider::Kind::Mesh:
      k.scale = s;
      k.meshVersion = static_cast<const MeshCollider&>(c).version();
      k.convex = convex;
      break;
  }
  return k;
}

std::unique_ptr<btCollisionShape> buildShape(const Collider& c, const ShapeKey& key, std::unique_ptr<MeshData>& mesh,
                                             std::string& error) {
  // Frees the storage of an earlier mesh, so a shape built on it must be out of use before this
  // call.
  mesh.reset();
  switch (c.kind()) {
    case Collider::Kind::Box: {
      if (!positive(key.dims)) {
        Vec3 v = static_cast<const BoxCollider&>(c).size;
        error = fmt::format("{} has size ({}, {}, {}) at scale; sizes must be positive; collider skipped",
                            describe(c, "BoxCollider"), v.x, v.y, v.z);
        return nullptr;
      }
      // Bullet wants half extents: size (2, 1, 0.1) becomes (1, 0.5, 0.05), and the margin below
      // drops from 0.04 to 0.2 * 0.05 = 0.01.
      btVector3 half = toBt(key.dims * 0.5f);
      auto box = std::make_unique<btBoxShape>(half);
      // Bullet keeps its margin inside the box; thin boxes need a thinner one.
      box->setMargin(std::min(0.04f, 0.2f * half[half.minAxis()]));
      return box;
    }
    case Collider::Kind::Sphere: {
      float r = key.dims.x;
      if (!(std::isfinite(r) && r > 0)) {
        error = fmt::format("{} has radius {}; it must be positive; collider skipped", describe(c, "SphereCollider"),
                            static_cast<const SphereCollider&>(c).radius);
        return nullptr;
      }
      return std::make_unique<btSphereShape>(r);
    }
    case Collider::Kind::Capsule: {
      auto& cap = static_cast<const CapsuleCollider&>(c);
      float r = key.dims.x, h = key.dims.y;
      if (!(std::isfinite(r) && r > 0 && std::isfinite(h) && h > 0)) {
        error = fmt::format("{} has radius {} and height {}; both must be positive; collider skipped",
                            describe(c, "CapsuleCollider"), cap.radius, cap.height);
        return nullptr;
      }
      if (cap.direction < 0 || cap.direction > 2) {
        error = fmt::format("{} has direction {}; it must be 0 (x), 1 (y) or 2 (z); collider skipped",
                            describe(c, "CapsuleCollider"), cap.direction);
        return nullptr;
      }
      // `height` covers the whole capsule with its caps, while Bullet takes just the part between
      // the cap centres. Height 6 with radius 1 leaves 4. A height under twice the radius gives 0,
      // which is a sphere.
      float cylinder = std::max(0.0f, h - 2 * r);
      if (cap.direction == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
      if (cap.direction == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
      return std::make_unique<btCapsuleShape>(r, cylinder);
    }
    case Collider::Kind::Mesh:
      if (!positive(key.scale)) {
        error = fmt::format("{} has a zero scale; collider skipped", describe(c, "MeshCollider"));
        return nullptr;
      }
      return buildMesh(static_cast<const MeshCollider&>(c), key, mesh, error);
  }
  return nullptr;
}

}  // namespace vt::detail
