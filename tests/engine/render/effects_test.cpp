// Lines, particles, faders, quality levels, stereo eyes and capture.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/automation/Script.h"
#include "engine/render/Gl.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ScreenFader.h"
#include "tests/engine/render/RenderFixture.h"

namespace vt::test {
namespace {

using EffectsTest = RenderTest;

// Each test builds a small scene, advances it by frames or by simulate(), and judges the outcome
// from pixels or from component state. Pictures come from shot(), which draws on demand, because
// plain headless frames draw nothing. The view is 160 by 120, so pixel (80, 60) is its middle.
// Quality is static state shared between tests, and the fixture puts it back to 3.
TEST_F(EffectsTest, LineRendererDrawsBetweenItsEndsWhileEnabled) {
  addCamera();
  Object* o = world.createObject("laser");
  auto* l = o->addComponent<LineRenderer>();
  l->start = {-1, 0, 3};
  l->end = {1, 0, 3};
  l->setWidth(0.1f);
  l->setColor({1, 0, 0, 1});
  Image img = shot("line");
  // At 3 m in the 60 degree view a metre is about 35 pixels, so the line spans columns 45 to 115
  // and is 3 to 4 pixels thick. The two dark samples lie 20 pixels above it and 35 beyond its left
  // end.
  EXPECT_GT(img.getPixel(80, 60).r, 0.9f);
  EXPECT_LT(img.getPixel(80, 40).r, 0.1f) << "only as wide as asked";
  EXPECT_LT(img.getPixel(10, 60).r, 0.1f) << "ends where it ends";
  l->setEnabled(false);
  EXPECT_EQ(countBright(shot("line_disabled")), 0);
}

TEST_F(EffectsTest, ParticlesBurstLiveAndStop) {
  Object* o = world.createObject("sparks");
  auto* ps = o->addComponent<ParticleSystem>();
  ps->playOnAwake = false;
  ps->emissionRate = 0;
  ps->startLifetime = 0.5f;
  // One burst of 20 at time 0. With the rate at 0, it is the only source of particles.
  ps->bursts = {{0, 20}};
  EXPECT_FALSE(ps->isPlaying());
  ps->play();
  frames(1);
  EXPECT_EQ(ps->particleCount(), 20u);
  frames(40);  // past the lifetime
  EXPECT_EQ(ps->particleCount(), 0u);
  // No second play() is needed: the system is still emitting after its particles died, so raising
  // the rate is enough.
  ps->emissionRate = 60;
  frames(30);
  EXPECT_NEAR(static_cast<double>(ps->particleCount()), 30, 2);  // 60 per s, living 0.5 s
  // stop() only ends emission. The system counts as playing until the last living particle has
  // died.
  ps->stop();
  EXPECT_TRUE(ps->isPlaying()) << "living particles keep it playing";
  EXPECT_FALSE(ps->isEmitting());
  frames(40);
  EXPECT_FALSE(ps->isPlaying());
  ps->play();
  frames(10);
  // With true, the living particles are removed at once instead of living out their time.
  ps->stop(true);
  EXPECT_EQ(ps->particleCount(), 0u);
  // emit() adds particles even while the system is stopped.
  ps->emit(5);
  EXPECT_EQ(ps->particleCount(), 5u);
  ps->clear();
  EXPECT_FALSE(ps->isPlaying());
}

TEST_F(EffectsTest, ParticlesAppearAndFadeOverTheirLife) {
  addCamera();
  Object* o = world.createObject("sparks");
  o->setPosition({0, 0, 3});
  auto* ps = o->addComponent<ParticleSystem>();
  ps->emissionRate = 0;
  // No speed and no change of size, so the particle stays over the sampled pixels and only its
  // alpha can darken them.
  ps->startSpeed = 0;
  ps->startSize = 0.5f;
  ps->endSizeFactor = 1;
  ps->startLifetime = 1;
  ps->startColor = {1, 1, 1, 1};
  ps->endColor = {1, 1, 1, 0};
  ps->blend = BlendMode::Alpha;
  ps->emit(1);
  ps->simulate(0.01f);
  float young = mean(shot("particle_young"), 76, 56, 84, 64).r;
  // Its age is now 0.81 of a 1 s life. A linear fade leaves an alpha of about 0.19, well under the
  // 0.4 bound.
  ps->simulate(0.8f);
  float old = mean(shot("particle_old"), 76, 56, 84, 64).r;
  EXPECT_GT(young, 0.3f);
  EXPECT_LT(old, young * 0.4f);
}

TEST_F(EffectsTest, FaderCoversTheViewByItsAlpha) {
  addCamera({0, 0, 0}, {1, 1, 1, 1});
  Object* o = world.createObject("fader");
  auto* f = o->addComponent<ScreenFader>();
  f->color = {0, 0, 0, 0};
  EXPECT_GT(shot("fader_clear").getPixel(80, 60).r, 0.95f);
  f->setAlpha(0.5f);
  EXPECT_NEAR(shot("fader_half").getPixel(80, 60).r, 0.5f, 0.03f);
  EXPECT_NE(Script::dumpObject(*o).find("\"fadeAlpha\": 0.5"), std::string::npos) << Script::dumpObject(*o);
  f->setAlpha(1);
  // Sampled near a corner, to show that the cover reaches the edges of the view.
  EXPECT_LT(shot("fader_black").getPixel(3, 3).r, 0.02f);
}

TEST_F(EffectsTest, QualityLevelsDifferInLightsAndCostAndClamp) {
  addCamera();
  // Without ambient light, the wall's brightness comes from the lamps alone.
  render.ambientLight = {0, 0, 0, 1};
  addMesh("wall", Mesh::quad({20, 20}), {0, 0, 5}, Material::lit({1, 1, 1, 1}));
  // Lamps stand at x = -3.5 to 3.5, half a metre before the wall. The wall is a single object, so
  // a limit on lights per object cuts some of them off.
  for (int i = 0; i < 8; ++i) {
    Object* lamp = world.createObject("lamp");
    lamp->setPosition({-3.5f + i, 0, 4.5f});
    auto* l = lamp->addComponent<Light>();
    l->range = 2.5f;
    l->intensity = 0.6f;
  }
  Quality::set(3);
  float high = mean(shot("quality_3"), 0, 0, 160, 120).r;
  Quality::set(1);
  float low = mean(shot("quality_1"), 0, 0, 160, 120).r;
  EXPECT_LT(low, high * 0.8f) << "low quality lights each object with fewer point lights";
  EXPECT_EQ(Quality::renderScale() < 1, true);
  // Out-of-range levels go to the nearest valid one: 7 becomes 3 and 0 becomes 1.
  Quality::set(7);
  EXPECT_EQ(Quality::level(), 3);
  EXPECT_TRUE(logged("quality level 7 is not 1-3"));
  Quality::set(0);
  EXPECT_EQ(Quality::level(), 1);
}

TEST_F(EffectsTest, StereoDrawsEachEyeFromItsOwnPose) {
  addCamera();
  addMesh("post", Mesh::box({0.2f, 2, 0.2f}), {0, 0, 3}, Material::unlit({1, 1, 1, 1}));
  ASSERT_FALSE(render.capture().empty());  // context up
  GLuint tex[2];
  glGenTextures(2, tex);
  for (GLuint t : tex) {
    glBindTexture(GL_TEXTURE_2D, t);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 100, 100, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  }
  Mat4 proj = glm::perspective(glm::radians(90.0f), 1.0f, 0.1f, 100.0f);
  // The view matrix is the inverse of the eye's pose. Seen from x = -0.5, the post's front at 2.9
  // m lies 0.5 / 2.9 = 0.17 of the half width to the right, near column 50 + 8.6 = 58.6.
  StereoEye left{glm::inverse(glm::translate(Mat4(1), Vec3(-0.5f, 0, 0))), proj, tex[0], 100, 100};
  StereoEye right{glm::inverse(glm::translate(Mat4(1), Vec3(0.5f, 0, 0))), proj, tex[1], 100, 100};
  render.renderStereo(left, right);
  // Reads an eye's texture back and returns the mean column of the bright pixels in row 50, or -1
  // if there are none. The image must be as large as the texture, as glGetTexImage writes all of
  // it.
  auto columnOfPost = [&](GLuint t, const std::string& name) {
    Image img(100, 100);
    glBindTexture(GL_TEXTURE_2D, t);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, img.pixels.data());
    // GL stores the bottom row first, so the picture is flipped for the PNG only.
    img.flippedVertically().savePng(outputPath("render/" + name + ".png"));
    float sum = 0, n = 0;
    for (int x = 0; x < 100; ++x)
      if (img.getPixel(x, 50).r > 0.5f) sum += x, ++n;
    return n > 0 ? sum / n : -1.0f;
  };
  float l = columnOfPost(tex[0], "stereo_left"), r = columnOfPost(tex[1], "stereo_right");
  ASSERT_GE(l, 0);
  ASSERT_GE(r, 0);
  EXPECT_GT(l, 55) << "the left eye sees the post to its right";
  EXPECT_LT(r, 45);
  glDeleteTextures(2, tex);
}

TEST_F(EffectsTest, HeadlessDrawsOnlyWhenACaptureIsAsked) {
  addCamera();
  frames(3);
  long drawn = render.stats().framesDrawn;
  EXPECT_EQ(drawn, 0);
  std::string path = outputPath("render/requested.png");
  // A file left by an earlier run would otherwise satisfy the check below.
  std::filesystem::remove(path);
  render.requestCapture(path);
  frames(1);
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_TRUE(logged("screenshot written: " + path));
  frames(3);
  // The request served one frame, and the three after it drew nothing.
  EXPECT_EQ(render.stats().framesDrawn, 1);
}

}  // namespace
}  // namespace vt::test
