// Materials: own copies and shared ones, named properties, texture offset and scale, keywords, content shaders,
// stand-ins for missing pictures and broken shaders.
#include <gtest/gtest.h>

#include "engine/core/Scenes.h"
#include "engine/render/Shader.h"
#include "tests/engine/render/RenderFixture.h"

namespace vt::test {
namespace {

using MaterialTest = RenderTest;

// Checks materials from the values they store up to the pixels they give. Renderers hold either a
// shared material or a copy of their own, shaders are looked up by name, and textures bend their
// coordinates by the material's offset and scale. Things that cannot be loaded still yield
// something drawable plus a log entry, so those tests check both. Shader globals, resource roots
// and the log outlive a single material, so tests put changed values back or search the log from a
// noted position.
TEST_F(MaterialTest, OwnMaterialIsACopySharedMaterialIsShared) {
  auto shared = Material::lit({1, 0, 0, 1});
  Object* a = addMesh("a", Mesh::box(), {}, shared);
  Object* b = addMesh("b", Mesh::box(), {}, shared);
  auto* ra = a->getComponent<MeshRenderer>();
  auto* rb = b->getComponent<MeshRenderer>();
  ra->sharedMaterial()->setColor("_EmissionColor", {0, 1, 0, 1});
  EXPECT_EQ(rb->sharedMaterial()->getColor("_EmissionColor"), (Color{0, 1, 0, 1})) << "shared means shared";
  // The first call to material() makes the copy and puts it on the renderer, so later calls return
  // the same one.
  MaterialRef own = ra->material();
  EXPECT_NE(own, shared);
  EXPECT_EQ(ra->material(), own) << "the copy is made once";
  own->setColor({0, 0, 1, 1});
  // Colouring the copy leaves the shared original, and with it renderer b, as it was.
  EXPECT_EQ(shared->color(), (Color{1, 0, 0, 1}));
  EXPECT_EQ(rb->sharedMaterial(), shared);
  // A copied object shares the materials again until it asks for its own.
  Object* c = world.instantiate(a);
  // Object a already held its own copy when it was instantiated, so that copy is what the new
  // object shares, not the first material.
  EXPECT_EQ(c->getComponent<MeshRenderer>()->sharedMaterial(), own);
  EXPECT_NE(c->getComponent<MeshRenderer>()->material(), own);
}

TEST_F(MaterialTest, PropertiesKeepTheirValuesByName) {
  Material m("lit");
  EXPECT_FALSE(m.hasProperty("_Smoothness"));
  // For an unset property the getter returns the caller's fallback.
  EXPECT_FLOAT_EQ(m.getFloat("_Smoothness", 0.5f), 0.5f);
  m.setFloat("_Smoothness", 0.9f);
  m.setColor("_EmissionColor", {0.1f, 0.2f, 0.3f, 1});
  m.setTextureOffset("_BaseMap", {0.25f, 0});
  m.setTextureScale("_BaseMap", {2, 3});
  m.enableKeyword("_EMISSION");
  EXPECT_FLOAT_EQ(m.getFloat("_Smoothness"), 0.9f);
  EXPECT_EQ(m.getColor("_EmissionColor"), (Color{0.1f, 0.2f, 0.3f, 1}));
  EXPECT_EQ(m.getTextureOffset("_BaseMap"), Vec2(0.25f, 0));
  EXPECT_EQ(m.getTextureScale("_BaseMap"), Vec2(2, 3));
  EXPECT_TRUE(m.isKeywordEnabled("_EMISSION"));
  m.disableKeyword("_EMISSION");
  EXPECT_FALSE(m.isKeywordEnabled("_EMISSION"));
}

TEST_F(MaterialTest, TextureOffsetAndScaleMoveThePicture) {
  addCamera();
  Image halves(2, 1);
  halves.setPixel(0, 0, {1, 0, 0, 1});
  halves.setPixel(1, 0, {0, 0, 1, 1});
  auto tex = Texture::fromImage(halves);
  // Nearest filtering keeps the two texels from blending into purple across the wide wall.
  tex->setFilter(TextureFilter::Nearest);
  auto mat = Material::unlit({1, 1, 1, 1});
  mat->setTexture("_BaseMap", tex);
  // Fills the view: 4 m wide at 2 m covers more than the 60 degree view.
  addMesh("wall", Mesh::quad({4, 4}), {0, 0, 1.5f}, mat);
  Image plain = shot("texture_plain");
  // Pixel 20 looks at x = -0.87 on the 4 m wall, so u = 0.28, the red half. Pixel 140 has u =
  // 0.72, the blue half.
  EXPECT_GT(plain.getPixel(20, 60).r, 0.9f);
  EXPECT_GT(plain.getPixel(140, 60).b, 0.9f);
  // The offset is added to u and the texture repeats: 0.28 becomes 0.78, blue, and 0.72 becomes
  // 1.22, which wraps to 0.22, red.
  mat->setTextureOffset("_BaseMap", {0.5f, 0});
  Image shifted = shot("texture_offset");
  EXPECT_GT(shifted.getPixel(20, 60).b, 0.9f);
  EXPECT_GT(shifted.getPixel(140, 60).r, 0.9f);
  mat->setTextureOffset("_BaseMap", {0, 0});
  mat->setTextureScale("_BaseMap", {2, 1});
  Image tiled = shot("texture_scale");
  // Two repeats: red, blue, red, blue from left to right around the middle.
  Color leftMid = tiled.getPixel(70, 60), rightMid = tiled.getPixel(90, 60);
  EXPECT_GT(leftMid.b, 0.9f);
  EXPECT_GT(rightMid.r, 0.9f);
}

TEST_F(MaterialTest, ContentShadersAndKeywordsDecideTheColour) {
  ShaderDesc d;
  // The source uses vt_FragColor without declaring it, so the engine has to supply that output. An
  // enabled keyword reaches the shader as a preprocessor define.
  d.fragment = R"(
uniform vec4 _Tint;
void main() {
#ifdef INVERT
  vt_FragColor = vec4(1.0 - _Tint.rgb, 1.0);
#else
  vt_FragColor = vec4(_Tint.rgb, 1.0);
#endif
})";
  Shader::define("test/tint", d);
  addCamera();
  auto mat = Material::create("test/tint");
  mat->setColor("_Tint", {1, 0.5f, 0, 1});
  addMesh("box", Mesh::box({2, 2, 2}), {0, 0, 4}, mat);
  Color c = shot("content_shader").getPixel(80, 60);
  EXPECT_NEAR(c.r, 1, 0.02f);
  EXPECT_NEAR(c.g, 0.5f, 0.02f);
  // The inverse of (1, 0.5, 0) is (0, 0.5, 1), so red and blue tell the two branches apart while
  // green would not.
  mat->enableKeyword("INVERT");
  Color inv = shot("content_shader_keyword").getPixel(80, 60);
  EXPECT_NEAR(inv.r, 0, 0.02f);
  EXPECT_NEAR(inv.b, 1, 0.02f);
  // A global value serves materials that leave the property unset, and only those.
  mat->disableKeyword("INVERT");
  auto plain = Material::create("test/tint");
  addMesh("second", Mesh::box({1, 1, 1}), {-2.5f, 0, 4}, plain);
  Shader::setGlobalColor("_Tint", {0, 1, 0, 1});
  Image g = shot("content_shader_global");
  // The global is cleared right after the picture and before the checks, so it does not colour
  // later tests.
  Shader::setGlobalVector("_Tint", Vec4(0));
  EXPECT_NEAR(g.getPixel(80, 60).r, 1, 0.02f) << "the material's own value wins";
  // The second box's front face reaches from beyond the left edge to about column 20, so this
  // rectangle lies wholly on it.
  EXPECT_NEAR(mean(g, 12, 57, 18, 63).g, 1, 0.02f);
}

TEST_F(MaterialTest, BrokenShaderIsLoggedAndDrawnAsAStandIn) {
  ShaderDesc d;
  d.fragment = "void main() { this is not glsl }";
  Shader::define("test/broken", d);
  addCamera();
  addMesh("box", Mesh::box({2, 2, 2}), {0, 0, 4}, Material::create("test/broken"));
  // Placed higher and farther back, it is in view but clear of the sampled centre pixel.
  addMesh("nameless", Mesh::box({2, 2, 2}), {0, 3, 8}, Material::create("no/such/shader"));
  Color c = shot("broken_shader").getPixel(80, 60);
  EXPECT_TRUE(logged("shader \"test/broken\" unusable"));
  EXPECT_TRUE(logged("shader \"no/such/shader\" unusable"));
  EXPECT_NEAR(c.r, 1, 0.02f);
  EXPECT_NEAR(c.g, 0, 0.02f);
  EXPECT_NEAR(c.b, 1, 0.02f);
}

TEST_F(MaterialTest, MissingPictureIsLoggedAndShownAsAMagentaChecker) {
  // A failed load still returns a usable texture, so callers need no null check and ask
  // isStandIn() instead.
  auto tex = Texture::load("/nonexistent/voidtrek/panel.png");
  EXPECT_TRUE(tex->isStandIn());
  EXPECT_TRUE(logged("/nonexistent/voidtrek/panel.png"));
  EXPECT_TRUE(Texture::loadResource("no/such/badge")->isStandIn());
  EXPECT_TRUE(logged("picture resource missing: no/such/badge"));
  addCamera();
  auto mat = Material::unlit({1, 1, 1, 1});
  mat->setTexture("_BaseMap", tex);
  addMesh("wall", Mesh::quad({4, 4}), {0, 0, 1.5f}, mat);
  Image img = shot("missing_texture");
  int magenta = 0, black = 0;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      Color c = img.getPixel(x, y);
      if (c.r > 0.9f && c.g < 0.1f && c.b > 0.9f) ++magenta;
      if (c.r < 0.1f && c.g < 0.1f && c.b < 0.1f) ++black;
    }
  // Each colour must fill more than a quarter of the 160 by 120 view, 4800 pixels, so a plain
  // magenta picture fails.
  EXPECT_GT(magenta, img.width * img.height / 4);
  EXPECT_GT(black, img.width * img.height / 4);
}

TEST(ImageFiles, PngRoundTripAndUnreadableFilesAreReported) {
  Log::setEcho(false);
  Image img(8, 4, {0, 0, 0, 1});
  img.fillRect(0, 0, 4, 4, {1, 0, 0, 1});
  std::string path = outputPath("render/roundtrip.png");
  ASSERT_TRUE(img.savePng(path));
  auto back = Image::loadFile(path);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width, 8);
  // PNG is lossless, so the bytes must match exactly.
  EXPECT_EQ(back->pixels, img.pixels);
  std::string junk = outputPath("render/not_a_picture.png");
  FILE* f = std::fopen(junk.c_str(), "wb");
  std::fputs("definitely not a PNG", f);
  std::fclose(f);
  // Noted before the load, so that only entries logged from here on can match.
  size_t from = Log::count();
  EXPECT_FALSE(Image::loadFile(junk));
  EXPECT_GE(Log::findSince(from, "picture file unreadable: " + junk), 0);
  // An image without pixels is refused rather than written as an empty file.
  EXPECT_FALSE(Image(0, 0).savePng(outputPath("render/empty.png")));
}

TEST(ImageFiles, PicturesLoadByResourcePath) {
  Log::setEcho(false);
  std::string root = outputPath("render/resources");
  ASSERT_TRUE(Image(8, 4, {0, 1, 0, 1}).savePng(root + "/badges/star.png"));
  // The roots are shared by the whole process. They are restored straight after the load, before
  // any check.
  auto saved = Resources::roots();
  Resources::setRoots({root});
  // The resource path is relative to a root and has no extension; the file on disk is star.png.
  auto tex = Texture::loadResource("badges/star");
  Resources::setRoots(saved);
  EXPECT_FALSE(tex->isStandIn());
  EXPECT_EQ(tex->width(), 8);
  EXPECT_EQ(tex->image().getPixel(3, 2), (Color{0, 1, 0, 1}));
}

}  // namespace
}  // namespace vt::test
