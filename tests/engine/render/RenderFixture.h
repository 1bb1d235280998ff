#pragma once
// Headless render tests: a world with a renderer drawing small views, pictures kept under build/test-output.
#include <string>

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/Gl.h"
#include "engine/render/Image.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Quality.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/World.h"

namespace vt::test {

class RenderTest : public WorldTest {
 protected:
  RenderTest() : render(RenderSystem::of(world)) {
    world.setScreenSize({160, 120});
    Quality::set(3);
  }
  ~RenderTest() override { Quality::set(3); }

  /// A camera at `pos` looking along +z unless turned.
  Camera* addCamera(Vec3 pos = {0, 0, 0}, Color background = {0, 0, 0, 1}) {
    Object* o = world.createObject("cam");
    o->setPosition(pos);
    auto* c = o->addComponent<Camera>();
    c->backgroundColor = background;
    return c;
  }
  /// An object with a mesh and a material of one colour.
  Object* addMesh(const std::string& name, MeshRef mesh, Vec3 pos, MaterialRef mat) {
    Object* o = world.createObject(name);
    o->setPosition(pos);
    o->addComponent<MeshRenderer>(std::move(mesh), std::move(mat));
    return o;
  }
  /// Draws the view and keeps it as build/test-output/render/NAME.png.
  Image shot(const std::string& name) {
    Image img = render.capture();
    EXPECT_FALSE(img.empty()) << "no picture: no GL context?";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "drawing " << name << " left a GL error";
    img.savePng(outputPath("render/" + name + ".png"));
    return img;
  }
  /// Mean colour of a rectangle of pixels (x right, y down from the top-left).
  static Color mean(const Image& img, int x0, int y0, int x1, int y1) {
    float r = 0, g = 0, b = 0;
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        Color c = img.getPixel(x, y);
        r += c.r, g += c.g, b += c.b, ++n;
      }
    return n ? Color{r / n, g / n, b / n, 1} : Color{0, 0, 0, 1};
  }
  /// Pixels whose brightest channel exceeds `level`.
  static int countBright(const Image& img, float level = 0.5f, int x0 = 0, int y0 = 0, int x1 = -1, int y1 = -1) {
    if (x1 < 0) x1 = img.width;
    if (y1 < 0) y1 = img.height;
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        Color c = img.getPixel(x, y);
        if (std::max({c.r, c.g, c.b}) > level) ++n;
      }
    return n;
  }

  RenderSystem& render;
};

}  // namespace vt::test
