// What lands where: clear colour, the left-handed axes, lighting, transparency order, layers, camera order.
#include <gtest/gtest.h>

#include "tests/engine/render/RenderFixture.h"

namespace vt::test {
namespace {

bool near(Color a, Color b, float tol = 0.06f) {
  return std::abs(a.r - b.r) < tol && std::abs(a.g - b.g) < tol && std::abs(a.b - b.b) < tol;
}

using ViewTest = RenderTest;

TEST_F(ViewTest, ClearsToTheCameraBackground) {
  addCamera({0, 0, 0}, {0.2f, 0.4f, 0.6f, 1});
  Image img = shot("clear");
  ASSERT_EQ(img.width, 160);
  ASSERT_EQ(img.height, 120);
  EXPECT_TRUE(near(img.getPixel(5, 5), {0.2f, 0.4f, 0.6f, 1}));
  EXPECT_TRUE(near(img.getPixel(150, 110), {0.2f, 0.4f, 0.6f, 1}));
}

TEST_F(ViewTest, LeftHandedAxesLandRightUpAndAhead) {
  addCamera();
  auto box = Mesh::box({1, 1, 1});
  addMesh("right", box, {2.5f, 0, 6}, Material::unlit({1, 0, 0, 1}));
  addMesh("up", box, {0, 2, 6}, Material::unlit({0, 1, 0, 1}));
  addMesh("ahead", box, {0, 0, 6}, Material::unlit({0, 0, 1, 1}));
  addMesh("behind", box, {0, 0, -6}, Material::unlit({1, 1, 1, 1}));
  Image img = shot("axes");
  // Red right of centre, green above, blue in the middle; nothing from behind the camera.
  EXPECT_TRUE(near(mean(img, 118, 56, 124, 64), {1, 0, 0, 1})) << "x should be to the right";
  EXPECT_TRUE(near(mean(img, 77, 25, 83, 31), {0, 1, 0, 1})) << "y should be up";
  EXPECT_TRUE(near(mean(img, 77, 57, 83, 63), {0, 0, 1, 1})) << "z should be ahead";
  EXPECT_TRUE(near(mean(img, 30, 90, 40, 110), {0, 0, 0, 1}));
}

TEST_F(ViewTest, ScreenPointsAndRaysMatchWhereThingsAreDrawn) {
  Camera* cam = addCamera({1, 0.5f, -2});
  cam->object()->setEulerAngles({10, 20, 0});
  Vec3 target{2.2f, 0.3f, 4};
  addMesh("target", Mesh::sphere(0.15f), target, Material::unlit({1, 1, 1, 1}));
  Image img = shot("screen_point");
  Vec3 p = cam->worldToScreenPoint(target);
  ASSERT_GT(p.z, 0);
  // Pixel rows count from the top in pictures, from the bottom on screen.
  Color c = img.getPixel(static_cast<int>(p.x), img.height - 1 - static_cast<int>(p.y));
  EXPECT_GT(c.r, 0.9f) << "drawn at " << p.x << ", " << p.y;
  CameraRay ray = cam->screenPointToRay({p.x, p.y});
  Vec3 toTarget = target - ray.origin;
  float off = glm::length(toTarget - ray.direction * glm::dot(toTarget, ray.direction));
  EXPECT_LT(off, 0.02f) << "the ray through that pixel passes through the target";
  EXPECT_LT(cam->worldToScreenPoint({1, 0.5f, -5}).z, 0) << "behind the camera";
}

TEST_F(ViewTest, LitBoxTakesLightColourOnTheFacingSideOnly) {
  addCamera();
  render.ambientLight = {0, 0, 0, 1};
  auto mat = Material::lit({1, 0.5f, 0.25f, 1});
  mat->setFloat("_Smoothness", 0);
  mat->setColor("_SpecColor", {0, 0, 0, 1});
  addMesh("box", Mesh::box({2, 2, 2}), {0, 0, 5}, mat);
  Object* sun = world.createObject("sun");
  auto* l = sun->addComponent<Light>();
  l->type = LightType::Directional;
  l->intensity = 1;
  sun->setForward({0, 0, 1});  // shining away from the camera onto the box's near face
  Image lit = shot("lit_box");
  EXPECT_TRUE(near(mean(lit, 75, 55, 85, 65), {1, 0.5f, 0.25f, 1}));
  EXPECT_TRUE(near(mean(lit, 5, 5, 15, 15), {0, 0, 0, 1}));
  sun->setForward({0, 0, -1});  // now from behind the box: its near face is dark
  Image dark = shot("lit_box_backlit");
  EXPECT_TRUE(near(mean(dark, 75, 55, 85, 65), {0, 0, 0, 1}));
}

TEST_F(ViewTest, PointLightsFadeWithRange) {
  addCamera();
  render.ambientLight = {0, 0, 0, 1};
  addMesh("wall", Mesh::quad({20, 20}), {0, 0, 5}, Material::lit({1, 1, 1, 1}));
  Object* lamp = world.createObject("lamp");
  lamp->setPosition({-2, 0, 4});
  auto* l = lamp->addComponent<Light>();
  l->color = {0, 1, 0, 1};
  l->range = 3;
  Image img = shot("point_light");
  Color nearLamp = mean(img, 50, 56, 56, 64), far = mean(img, 140, 56, 150, 64);
  EXPECT_GT(nearLamp.g, 0.3f);
  EXPECT_LT(nearLamp.r, 0.1f);
  EXPECT_LT(far.g, 0.02f) << "beyond its range a point light adds nothing";
}

TEST_F(ViewTest, TransparentSurfacesBlendBackToFront) {
  addCamera();
  auto red = Material::create("transparent");
  red->setColor({1, 0, 0, 0.5f});
  auto blue = Material::create("transparent");
  blue->setColor({0, 0, 1, 0.5f});
  // Created near first so that drawing in creation order would be wrong.
  addMesh("near", Mesh::quad({3, 3}), {0, 0, 4}, red);
  addMesh("far", Mesh::quad({3, 3}), {0, 0, 6}, blue);
  Image img = shot("transparency");
  Color c = mean(img, 76, 56, 84, 64);
  // Far blue first, then red over it: red 0.5, blue 0.25.
  EXPECT_NEAR(c.r, 0.5f, 0.05f);
  EXPECT_NEAR(c.b, 0.25f, 0.05f);
}

TEST_F(ViewTest, QuadBatchesSortByWhereTheirQuadsAreAndByOrderInsideAGroup) {
  addCamera();
  // Corners in world space with no transform, as a canvas hands them over; the far one submitted last.
  auto square = [](float z, Color c, uint64_t group, int order) {
    QuadBatch b;
    b.addQuad({-1, -1, z}, {-1, 1, z}, {1, 1, z}, {1, -1, z}, {0, 0}, {1, 1}, c);
    b.group = group;
    b.order = order;
    return b;
  };
  int hook = render.addQuadHook([&](RenderSystem& r) {
    r.submitQuads(square(4, {1, 0, 0, 0.5f}, 0, 0));
    r.submitQuads(square(6, {0, 0, 1, 0.5f}, 0, 0));
  });
  Color c = mean(shot("quads_by_distance"), 76, 56, 84, 64);
  EXPECT_NEAR(c.r, 0.5f, 0.05f) << "the near red square goes over the far blue one";
  EXPECT_NEAR(c.b, 0.25f, 0.05f);
  render.removeQuadHook(hook);
  // Inside one group (a canvas), order decides whatever the distances.
  render.addQuadHook([&](RenderSystem& r) {
    r.submitQuads(square(5, {0, 1, 0, 1}, 7, 2));
    r.submitQuads(square(5, {1, 0, 1, 1}, 7, 1));
  });
  Color g = mean(shot("quads_by_order"), 76, 56, 84, 64);
  EXPECT_GT(g.g, 0.9f) << "higher order draws later, on top";
  EXPECT_LT(g.r, 0.1f);
}

TEST_F(ViewTest, MeshesOutsideTheViewAreSkippedButEdgesStillDraw) {
  addCamera();
  addMesh("behind", Mesh::box(), {0, 0, -5}, Material::unlit({1, 1, 1, 1}));
  addMesh("far left", Mesh::box(), {-40, 0, 5}, Material::unlit({1, 1, 1, 1}));
  // Centre outside the view, a corner inside: must not be culled.
  addMesh("edge", Mesh::box({2, 2, 2}), {4.7f, 0, 5}, Material::unlit({1, 0, 0, 1}));
  Image img = shot("frustum");
  EXPECT_EQ(render.stats().culled, 2);
  EXPECT_GT(countBright(img, 0.5f, 150, 40, 160, 80), 20);
}

TEST_F(ViewTest, CullingMaskHidesLayers) {
  Camera* cam = addCamera();
  Object* hidden = addMesh("hidden", Mesh::box(), {0, 0, 4}, Material::unlit({1, 1, 1, 1}));
  hidden->setLayer(5);
  EXPECT_GT(countBright(shot("layer_shown")), 100);
  cam->cullingMask = ~(1u << 5);
  EXPECT_EQ(countBright(shot("layer_hidden")), 0);
}

TEST_F(ViewTest, CamerasDrawInDepthOrderAndClearAsTold) {
  // A far "universe" camera with a red backdrop, under a near camera that clears only depth.
  Camera* far = addCamera({0, 0, 0}, {0, 0, 0, 1});
  far->depth = -1;
  far->cullingMask = 1u << 8;
  far->farClipPlane = 5000;
  Object* backdrop = addMesh("backdrop", Mesh::sphere(400), {0, 0, 1000}, Material::unlit({1, 0, 0, 1}));
  backdrop->setLayer(8);
  Camera* nearCam = addCamera();
  nearCam->cullingMask = 1u << 0;
  nearCam->clearFlags = ClearFlags::Depth;
  addMesh("ship", Mesh::box({0.5f, 0.5f, 0.5f}), {1, 0, 4}, Material::unlit({0, 1, 0, 1}));
  Image img = shot("camera_order");
  EXPECT_TRUE(near(mean(img, 78, 58, 82, 62), {1, 0, 0, 1})) << "the far camera's picture stays under the near one";
  EXPECT_TRUE(near(mean(img, 100, 58, 104, 62), {0, 1, 0, 1}));
  nearCam->clearFlags = ClearFlags::Color;
  Image cleared = shot("camera_order_cleared");
  EXPECT_TRUE(near(mean(cleared, 78, 58, 82, 62), {0, 0, 0, 1})) << "a colour clear wipes what was drawn before";
  nearCam->setEnabled(false);
  EXPECT_TRUE(near(mean(shot("camera_order_disabled"), 100, 58, 104, 62), {1, 0, 0, 1}));
}

}  // namespace
}  // namespace vt::test
