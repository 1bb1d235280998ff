// A small panel drawn headless by the renderer: two picture buttons and texts, kept as a PNG to look at.
#include <gtest/gtest.h>

#include "engine/ui/Builders.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Pictures.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "tests/engine/render/RenderFixture.h"

namespace vt::ui {
namespace {

class PanelRender : public test::RenderTest {
 protected:
  PanelRender() {
    world.setScreenSize({640, 400});
    addCamera({0, 0, -0.8f}, {0.02f, 0.02f, 0.03f, 1});
    Pictures::clear();
    canvas = createCanvas(world, "panel", {600, 360}, 0.002f, 12);
    Object* root = canvas->object();
    bg = createImage(root, "panelBG", {0, 0}, {600, 360}, {0.05f, 0.09f, 0.16f, 1});
    title = createText(root, "title", {0, 135}, {560, 60}, "Docking control", 44, TextAnchor::MiddleCenter,
                       {0.6f, 0.9f, 1, 1});
    doors = button(root, "btn_openDoors", {-140, 10}, Look::Normal);
    missions = button(root, "btn_missions", {140, 10}, Look::Over);
    status = createText(root, "status", {0, -120}, {560, 80}, "Cargo doors closed.\nChoose a mission to begin.", 26,
                        TextAnchor::MiddleCenter, {0.92f, 0.92f, 0.92f, 1});
  }
  Button* button(Object* root, const std::string& name, Vec2 at, Look look) {
    Button* b = createButton(root, name, at, {256, 128});
    b->object()->getComponent<Image>()->setPicture(Pictures::set("test/panelButtons", name).get(look));
    return b;
  }
  // Pixel rectangle (x right, y down) of a rectangle given in canvas units around a centre.
  static void region(Vec2 centre, Vec2 size, int& x0, int& y0, int& x1, int& y1) {
    // 600 x 360 units at 0.002 m fill 1.2 x 0.72 m; the view is 2 * 0.8 * tan(30 deg) = 0.924 m high, 400 px.
    float pxPerUnit = 400.0f / (2 * 0.8f * std::tan(30 * math::kDeg2Rad)) * 0.002f;
    x0 = static_cast<int>(320 + (centre.x - size.x / 2) * pxPerUnit);
    x1 = static_cast<int>(320 + (centre.x + size.x / 2) * pxPerUnit);
    y0 = static_cast<int>(200 - (centre.y + size.y / 2) * pxPerUnit);
    y1 = static_cast<int>(200 - (centre.y - size.y / 2) * pxPerUnit);
  }
  Canvas* canvas;
  Image* bg;
  Text *title, *status;
  Button *doors, *missions;
};

TEST_F(PanelRender, TwoButtonsAndTextsAreDrawnLegibly) {
  vt::Image shotImg = render.capture();
  shotImg.savePng(test::outputPath("ui/panel.png"));
  ASSERT_FALSE(shotImg.empty());
  int x0, y0, x1, y1;
  // Background between the elements: the panel colour.
  region({-270, -60}, {20, 20}, x0, y0, x1, y1);
  Color c = mean(shotImg, x0, y0, x1, y1);
  EXPECT_NEAR(c.b, 0.16f, 0.03f);
  // Each button shows its drawn frame and label over the background: bright pixels inside its rectangle.
  region({-140, 10}, {256, 128}, x0, y0, x1, y1);
  EXPECT_GT(countBright(shotImg, 0.5f, x0, y0, x1, y1), 200);
  region({140, 10}, {256, 128}, x0, y0, x1, y1);
  EXPECT_GT(countBright(shotImg, 0.5f, x0, y0, x1, y1), 200);
  // The title and status lines have glyphs; the band between status lines and buttons is empty.
  region({0, 135}, {560, 50}, x0, y0, x1, y1);
  EXPECT_GT(countBright(shotImg, 0.5f, x0, y0, x1, y1), 300);
  region({0, -120}, {560, 70}, x0, y0, x1, y1);
  EXPECT_GT(countBright(shotImg, 0.5f, x0, y0, x1, y1), 300);
  region({0, -72}, {560, 8}, x0, y0, x1, y1);
  EXPECT_EQ(countBright(shotImg, 0.5f, x0, y0, x1, y1), 0);
}

TEST_F(PanelRender, TextAlphaFadesItsGlyphsAndHiddenElementsVanish) {
  int x0, y0, x1, y1;
  region({0, 135}, {560, 50}, x0, y0, x1, y1);
  int full = countBright(render.capture(), 0.5f, x0, y0, x1, y1);
  title->setAlpha(0.25f);
  // A quarter of the title's light blue over the dark panel stays below half brightness everywhere.
  int faded = countBright(render.capture(), 0.5f, x0, y0, x1, y1);
  EXPECT_GT(full, 300);
  EXPECT_EQ(faded, 0);
  // The button over the background: hiding it shows the background again where it was.
  missions->object()->setActive(false);
  vt::Image img = render.capture();
  region({140, 10}, {256, 128}, x0, y0, x1, y1);
  EXPECT_EQ(countBright(img, 0.5f, x0, y0, x1, y1), 0);
  Color c = mean(img, x0, y0, x1, y1);
  EXPECT_NEAR(c.b, 0.16f, 0.03f);
}

}  // namespace
}  // namespace vt::ui
