// Procedural primitives: outward normals, consistent winding (seen as drawn), uvs, sub-meshes, skinning.
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/SkinnedMeshRenderer.h"
#include "tests/engine/render/RenderFixture.h"

namespace vt::test {
namespace {

// A table of named build functions feeds the same closed shapes to several tests. Some of them
// check the mesh data alone: winding against normals, lengths, bounds. Others draw the shapes,
// where back-face culling shows up a wrong winding. The last tests leave the table and cover
// sub-meshes and vertices moved by bones.
struct Primitive {
  const char* name;
  std::function<MeshRef()> build;
};

// Order matters: the outward test takes the first five entries by index, so those must stay convex
// shapes around the origin. New shapes belong at the end.
const Primitive kClosed[] = {
    {"box", [] { return Mesh::box({1, 2, 3}); }},
    {"sphere", [] { return Mesh::sphere(0.5f); }},
    {"cylinder", [] { return Mesh::cylinder(0.5f, 2); }},
    {"cone", [] { return Mesh::cone(0.5f, 1); }},
    {"capsule", [] { return Mesh::capsule(0.5f, 2); }},
    {"torus", [] { return Mesh::torus(0.5f, 0.15f); }},
    {"ring", [] { return Mesh::ring(0.3f, 0.5f, 0.2f); }},
    {"tube", [] { return Mesh::tube({{0, 0, 0}, {0, 1, 0}, {1, 2, 0}}, 0.2f); }},
};

TEST(MeshBuilders, EveryTriangleFacesAlongItsNormalsAndDataIsComplete) {
  for (const auto& p : kClosed) {
    MeshRef m = p.build();
    SCOPED_TRACE(p.name);
    ASSERT_GT(m->triangleCount(), 0u);
    EXPECT_EQ(m->normals.size(), m->positions.size());
    EXPECT_EQ(m->uvs.size(), m->positions.size());
    int disagree = 0;
    // Indices come in threes, one triangle each. The cross product of two edges gives the side the
    // winding faces, which must agree with the sum of the three vertex normals.
    for (size_t i = 0; i < m->indices.size(); i += 3) {
      Vec3 a = m->positions[m->indices[i]], b = m->positions[m->indices[i + 1]], c = m->positions[m->indices[i + 2]];
      Vec3 face = glm::cross(b - a, c - a);
      // The length is twice the triangle's area. Near zero it has no usable direction.
      if (glm::length(face) < 1e-9f) continue;  // pole slivers
      Vec3 n = m->normals[m->indices[i]] + m->normals[m->indices[i + 1]] + m->normals[m->indices[i + 2]];
      if (glm::dot(face, n) <= 0) ++disagree;
    }
    EXPECT_EQ(disagree, 0);
    for (const Vec3& n : m->normals) EXPECT_NEAR(glm::length(n), 1.0f, 1e-3f);
  }
}

TEST(MeshBuilders, ConvexShapesPointTheirNormalsOutward) {
  for (int i = 0; i < 5; ++i) {  // box, sphere, cylinder, cone, capsule
    MeshRef m = kClosed[i].build();
    SCOPED_TRACE(kClosed[i].name);
    for (size_t v = 0; v < m->positions.size(); ++v)
      if (glm::length(m->positions[v]) > 1e-4f) {
        // In a convex shape around the origin, an outward normal never points back towards the
        // centre. On the inside of a torus it does, which is why the later shapes are left out.
        EXPECT_GE(glm::dot(m->normals[v], m->positions[v]), -1e-4f);
      }
  }
  Bounds b = Mesh::box({1, 2, 3})->bounds();
  // Sizes are full lengths centred on the origin, so 1, 2, 3 gives half sizes 0.5, 1, 1.5.
  EXPECT_EQ(b.min, Vec3(-0.5f, -1, -1.5f));
  EXPECT_EQ(b.max, Vec3(0.5f, 1, 1.5f));
  Bounds cap = Mesh::capsule(0.5f, 3)->bounds();
  // The capsule's height includes its round caps: 3 / 2 = 1.5, not 1.5 plus the radius.
  EXPECT_NEAR(cap.max.y, 1.5f, 1e-4f);
}

using PrimitiveView = RenderTest;

TEST_F(PrimitiveView, EachPrimitiveIsVisibleFromTheCamera) {
  // Wrong winding would cull the near faces and show the inside or nothing.
  addCamera();
  // Full white ambient light makes every visible face bright, so the count measures shape and not
  // shading.
  render.ambientLight = {1, 1, 1, 1};
  for (const auto& p : kClosed) {
    Object* o = addMesh(p.name, p.build(), {0, 0, 4}, Material::lit({1, 1, 1, 1}));
    Image img = shot(std::string("primitive_") + p.name);
    EXPECT_GT(countBright(img, 0.5f, 60, 40, 100, 80), 40) << p.name;
    // Removed at once, as the next shape is drawn in the same place.
    world.destroyNow(o);
  }
  Object* q = addMesh("quad", Mesh::quad({2, 2}), {0, 0, 4}, Material::lit({1, 1, 1, 1}));
  EXPECT_GT(countBright(shot("primitive_quad")), 400);
  q->setEulerAngles({0, 180, 0});  // its back: culled
  EXPECT_EQ(countBright(shot("primitive_quad_back")), 0);
}

TEST_F(PrimitiveView, SubMeshesDrawWithTheirOwnMaterials) {
  addCamera();
  auto m = std::make_shared<Mesh>();
  // Passing true starts a new sub-mesh for the appended part. Materials pair with sub-meshes by
  // index, so the left quad is red and the right one blue.
  m->append(*Mesh::quad({1, 1}), glm::translate(Mat4(1), Vec3(-0.6f, 0, 0)), true);
  m->append(*Mesh::quad({1, 1}), glm::translate(Mat4(1), Vec3(0.6f, 0, 0)), true);
  ASSERT_EQ(m->subMeshCount(), 2u);
  Object* o = world.createObject("two");
  o->setPosition({0, 0, 3});
  auto* r = o->addComponent<MeshRenderer>();
  r->mesh = m;
  r->setSharedMaterials({Material::unlit({1, 0, 0, 1}), Material::unlit({0, 0, 1, 1})});
  Image img = shot("submeshes");
  // At 3 m the quads cover about columns 42 to 76 and 84 to 118, so both samples stay clear of the
  // edges.
  Color left = mean(img, 50, 58, 56, 62), right = mean(img, 104, 58, 110, 62);
  EXPECT_GT(left.r, 0.9f);
  EXPECT_GT(right.b, 0.9f);
}

TEST_F(PrimitiveView, BoneAttachedRendererFollowsItsBone) {
  addCamera();
  Object* bone = world.createObject("bone");
  bone->setPosition({-1, 0, 4});
  Object* body = world.createObject("body");
  body->setPosition({-1, 0, 4});
  auto* r = body->addComponent<SkinnedMeshRenderer>();
  r->mesh = Mesh::box({0.5f, 0.5f, 0.5f});
  r->setSharedMaterial(Material::unlit({1, 1, 1, 1}));
  r->bones = {bone};
  Image before = shot("bone_before");
  EXPECT_GT(countBright(before, 0.5f, 0, 0, 80, 120), 50);
  // Only the bone moves; the body stays at x = -1. The box must show up right of the middle and be
  // gone from the left.
  bone->setPosition({1, 0, 4});
  Image after = shot("bone_after");
  EXPECT_EQ(countBright(after, 0.5f, 0, 0, 75, 120), 0);
  EXPECT_GT(countBright(after, 0.5f, 85, 0, 160, 120), 50);
}

TEST_F(PrimitiveView, WeightedVerticesBlendBetweenBones) {
  addCamera();
  Object* a = world.createObject("a");
  Object* b = world.createObject("b");
  Object* body = world.createObject("body");
  auto mesh = Mesh::quad({1, 1});
  // Every vertex names bone 0 and bone 1 in its first two slots, and the weights below choose
  // between them.
  mesh->boneIndices.assign(4, glm::ivec4(0, 1, 0, 0));
  mesh->boneWeights = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}};  // top corners on bone b
  auto* r = body->addComponent<SkinnedMeshRenderer>();
  r->mesh = mesh;
  r->bones = {a, b};
  // Must come before the bones move: this pose, with everything at the origin, is the rest pose
  // that later movement is measured from.
  r->captureBindPoses();
  body->setPosition({0, 0, 3});
  a->setPosition({0, 0, 3});
  b->setPosition({0, 1, 3});  // lifts the top edge by one metre
  r->setSharedMaterial(Material::unlit({1, 1, 1, 1}));
  // Drawing is what brings the skinned copy up to date, so it is read only afterwards.
  shot("bones_weighted");
  ASSERT_NE(r->skinned(), nullptr);
  // Vertex 1 follows bone b: 0.5 + 1 = 1.5. Vertex 0 hangs on bone a, which did not rise, and
  // stays at -0.5.
  EXPECT_NEAR(r->skinned()->positions[1].y, 1.5f, 1e-4f);
  EXPECT_NEAR(r->skinned()->positions[0].y, -0.5f, 1e-4f);
}

}  // namespace
}  // namespace vt::test
