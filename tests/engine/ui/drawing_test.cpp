// What a canvas draws: tree order, colours with alpha, pictures, hidden and destroyed elements.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/ui/Builders.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISystem.h"
#include "tests/support/World.h"

namespace vt::ui {
namespace {

void expectVec(const Vec3& a, const Vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-5f);
  EXPECT_NEAR(a.y, b.y, 1e-5f);
  EXPECT_NEAR(a.z, b.z, 1e-5f);
}

class Drawing : public test::WorldTest {
 protected:
  // One canvas unit is 0.01 m here, and the canvas sits away from the origin, so a quad that left
  // out the canvas position would show up as wrong corners.
  Drawing() {
    canvas = createCanvas(world, "Canvas", {400, 300}, 0.01f, 12);
    canvas->object()->setPosition({0, 1, 2});
  }
  // Names of the elements drawn, in drawing order.
  std::vector<std::string> drawn() {
    std::vector<std::string> out;
    // The list is built again on each call, so a change made on the line before is seen without
    // running a frame. Each quad leads back to its element through source, and the names are
    // enough to check both the order and the absence of elements.
    for (const UiQuad& q : ui().buildDrawList().quads) out.push_back(q.source->object()->name());
    return out;
  }
  UISystem& ui() { return world.ensureSystem<UISystem>(); }
  Canvas* canvas;
};

TEST_F(Drawing, LaterChildrenDrawOverEarlierOnesParentsFirst) {
  Object* root = canvas->object();
  Image* bg = createImage(root, "bg", {0, 0}, {400, 300});
  createImage(bg->object(), "bgDeco", {0, 0}, {10, 10});
  createImage(root, "icon", {0, 0}, {50, 50});
  Image* late = createImage(root, "late", {0, 0}, {50, 50});
  EXPECT_EQ(drawn(), (std::vector<std::string>{"bg", "bgDeco", "icon", "late"}));
  // Moves "late" in front of its siblings. "bg" still has "bgDeco" directly behind it, because a
  // child follows its parent and not the siblings' numbering.
  late->object()->setSiblingIndex(0);
  EXPECT_EQ(drawn(), (std::vector<std::string>{"late", "bg", "bgDeco", "icon"}));

  // A canvas with a higher order comes after, whatever the order of creation.
  Canvas* front = createCanvas(world, "Front", {10, 10}, 0.01f, 12);
  // The fixture's canvas keeps its own order and has to land between -1 and 1. "Front" is created
  // before "Back" and still draws last, so creation order cannot explain the result.
  front->sortingOrder = 1;
  createImage(front->object(), "frontImage", {0, 0}, {10, 10});
  Canvas* back = createCanvas(world, "Back", {10, 10}, 0.01f, 12);
  back->sortingOrder = -1;
  createImage(back->object(), "backImage", {0, 0}, {10, 10});
  EXPECT_EQ(drawn(), (std::vector<std::string>{"backImage", "late", "bg", "bgDeco", "icon", "frontImage"}));
}

TEST_F(Drawing, QuadCoversTheRectangleAroundItsPivotInWorldMetres) {
  Image* img = createImage(canvas->object(), "bar", {100, -50}, {40, 20});
  // The pivot is the point of the rectangle that lies on the object's position. With x = 0 the
  // left edge is at 1.0 m and stays there when the width becomes 80 units, which puts the right
  // edge at 1.0 + 80 * 0.01 = 1.8 m.
  img->rect().setPivot({0, 0.5f});
  img->rect().setWidth(80);  // grows to the right only: the pivot sits on the left edge
  const UiDrawList& list = ui().buildDrawList();
  ASSERT_EQ(list.quads.size(), 1u);
  const UiQuad& q = list.quads[0];
  // Canvas at (0, 1, 2) with 0.01 m per unit; bar origin at (100, -50) units = (1, -0.5) m.
  expectVec(q.corners[0], {1.0f, 0.4f, 2});
  // Corners run from bottom left to bottom right, top right and top left. The y pivot of 0.5
  // spreads the 20 units evenly, 0.1 m below and above the centre at 1 - 0.5 = 0.5 m.
  expectVec(q.corners[1], {1.8f, 0.4f, 2});
  expectVec(q.corners[2], {1.8f, 0.6f, 2});
  expectVec(q.corners[3], {1.0f, 0.6f, 2});
}

TEST_F(Drawing, ColourAlphaAndPictureSwapTakeEffectInTheSameFrame) {
  Image* img = createImage(canvas->object(), "img", {0, 0}, {10, 10}, {1, 0.5f, 0, 1});
  TextureRef picA = Texture::fromImage(vt::Image(2, 2), "a"), picB = Texture::fromImage(vt::Image(2, 2), "b");
  img->setPicture(picA);
  // A frame passes with the first picture in place, so the swap below has to replace something
  // already in use.
  frames(1);
  ASSERT_EQ(ui().buildDrawList().quads.size(), 1u);
  EXPECT_EQ(ui().drawList().quads[0].texture, picA);

  img->setPicture(picB);
  img->setAlpha(0.25f);
  // No frame runs between the setters and this build, so the new picture and alpha must be picked
  // up by building alone. drawList() then reads the list that was just built.
  ASSERT_EQ(ui().buildDrawList().quads.size(), 1u);
  EXPECT_EQ(ui().drawList().quads[0].texture, picB);
  // setAlpha replaces the fourth component only, and red, green and blue stay as given at
  // creation.
  EXPECT_EQ(ui().drawList().quads[0].color, (Color{1, 0.5f, 0, 0.25f}));

  img->setAlpha(0);  // fully transparent: nothing to draw
  EXPECT_TRUE(drawn().empty());
}

TEST_F(Drawing, HiddenDisabledAndCanvasOffElementsAreNotDrawn) {
  Object* panel = createRectObject(canvas->object(), "panel", {0, 0}, {100, 100});
  Image* inPanel = createImage(panel, "inPanel", {0, 0}, {10, 10});
  Image* loose = createImage(canvas->object(), "loose", {0, 0}, {10, 10});
  Canvas* sub = panel->addComponent<Canvas>();
  EXPECT_EQ(drawn(), (std::vector<std::string>{"inPanel", "loose"}));  // the inner canvas draws in its place
  // Switching off the inner canvas component hides what lies under it, although the panel object
  // itself stays active.
  sub->setEnabled(false);
  EXPECT_EQ(drawn(), std::vector<std::string>{"loose"});
  sub->setEnabled(true);
  panel->setActive(false);
  EXPECT_EQ(drawn(), std::vector<std::string>{"loose"});
  panel->setActive(true);
  // Two more ways to draw nothing: a disabled image component, and a rectangle whose width is zero
  // while its height is not.
  inPanel->setEnabled(false);
  loose->rect().setSize({0, 10});
  EXPECT_TRUE(drawn().empty());
  // "loose" still has zero width, so "inPanel" is the only element that could appear. Its own
  // inner canvas is on, which shows that an inner canvas does not draw when the outer one is off.
  canvas->setEnabled(false);
  inPanel->setEnabled(true);
  EXPECT_TRUE(drawn().empty());
}

TEST_F(Drawing, WritingToHiddenOrDestroyedElementsIsHarmless) {
  Image* img = createImage(canvas->object(), "img", {0, 0}, {10, 10});
  Text* label = createText(canvas->object(), "label", {0, 0}, {100, 20}, "start", 12);
  // The test holds each element twice: as a raw pointer, used up to the frame of destruction, and
  // as a Ref, which can still be asked afterwards.
  Ref<Text> labelRef = label;
  Ref<Graphic> imgRef = img;

  label->object()->setActive(false);
  img->object()->setActive(false);
  // The free functions return whether the element still exists. A hidden one does, so the write
  // counts and is kept until the object is shown again.
  EXPECT_TRUE(setText(labelRef, "while hidden"));
  EXPECT_TRUE(setColor(imgRef, {0, 1, 0, 0.5f}));
  label->object()->setActive(true);
  img->object()->setActive(true);
  EXPECT_EQ(label->text(), "while hidden");
  EXPECT_EQ(img->color(), (Color{0, 1, 0, 0.5f}));

  world.destroyNow(label->object());
  world.destroyNow(img->object());
  // Same frame: the memory is still there, writes through it do nothing.
  label->setText("after destroy");
  img->setColor({1, 0, 0, 1});
  // The old text remains, so the write after destruction was dropped and not stored.
  EXPECT_EQ(label->text(), "while hidden");
  // Once frames have passed, only the Refs are used. The raw pointers must not be touched from
  // here on.
  frames(2);
  EXPECT_FALSE(setText(labelRef, "later"));
  EXPECT_FALSE(setColor(imgRef, {1, 0, 0, 1}));
  EXPECT_TRUE(drawn().empty());
}

}  // namespace
}  // namespace vt::ui
