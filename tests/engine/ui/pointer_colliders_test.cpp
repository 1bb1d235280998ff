// Pointer targets carry a box collider over their rectangle on their layer, and it follows the rectangle.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Builders.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISystem.h"
#include "tests/support/World.h"

namespace vt::ui {
namespace {

constexpr uint32_t kPointerLayers = (1u << 12) | (1u << 13) | (1u << 19);

class HoverOnly : public Component, public IPointerEnterHandler {
 public:
  void onPointerEnter(PointerEventData&) override {}
};

class PointerColliders : public test::WorldTest {
 protected:
  PointerColliders() {
    // 1 mm per unit, canvas 2 m ahead of the origin facing away from a viewer at the origin.
    canvas = createCanvas(world, "Canvas", {1000, 1000}, 0.001f, 13);
    canvas->object()->setPosition({0, 0, 2});
    button = createButton(canvas->object(), "btn", {100, 0}, {200, 100});
    frames(1);
  }
  // What a ray straight ahead from (x, y, 0) metres hits on the pointer layers.
  Object* hitAt(float x, float y) {
    RaycastHit hit;
    if (!Physics::raycast({x, y, 0}, {0, 0, 1}, hit, 20, kPointerLayers)) return nullptr;
    last = hit;
    return hit.object();
  }
  Canvas* canvas;
  Button* button;
  RaycastHit last;
};

TEST_F(PointerColliders, AButtonIsHitInsideItsRectangleOnItsLayer) {
  auto* box = button->object()->getComponent<BoxCollider>();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isTrigger);
  EXPECT_EQ(button->object()->layer(), 13);
  EXPECT_EQ(world.system<UISystem>()->pointerCollider(*button->object()->getComponent<UIRect>()), box);

  // The rectangle spans x 0 to 0.2 m and y -0.05 to 0.05 m around (0.1, 0).
  EXPECT_EQ(hitAt(0.1f, 0), button->object());
  // The front face, facing the viewer (within the physics' collision margin).
  EXPECT_NEAR(last.point.z, 2, 0.01f);
  EXPECT_LT(last.normal.z, -0.99f);
  EXPECT_EQ(hitAt(0.01f, 0.04f), button->object());
  EXPECT_EQ(hitAt(-0.01f, 0), nullptr);
  EXPECT_EQ(hitAt(0.1f, 0.06f), nullptr);

  button->object()->setLayer(4);
  EXPECT_EQ(hitAt(0.1f, 0), nullptr);
}

TEST_F(PointerColliders, ResizePivotMoveAndHideAreFollowed) {
  UIRect& rect = *button->object()->getComponent<UIRect>();
  rect.setSize({400, 100});  // now x -0.1 to 0.3 m
  frames(1);
  EXPECT_EQ(button->object()->getComponent<BoxCollider>()->size, Vec3(400, 100, UISystem::kPointerDepth));
  EXPECT_EQ(hitAt(0.28f, 0), button->object());
  EXPECT_EQ(hitAt(-0.09f, 0), button->object());

  rect.setPivot({0, 0.5f});  // grows to the right of its origin: x 0.1 to 0.5 m
  frames(1);
  EXPECT_EQ(hitAt(-0.09f, 0), nullptr);
  EXPECT_EQ(hitAt(0.45f, 0), button->object());

  button->object()->setLocalPosition({100, 300, 0});
  EXPECT_EQ(hitAt(0.45f, 0), nullptr);
  EXPECT_EQ(hitAt(0.45f, 0.3f), button->object());

  button->object()->setActive(false);
  EXPECT_EQ(hitAt(0.45f, 0.3f), nullptr);
  button->object()->setActive(true);
  EXPECT_EQ(hitAt(0.45f, 0.3f), button->object());

  canvas->object()->setActive(false);
  EXPECT_EQ(hitAt(0.45f, 0.3f), nullptr);
}

TEST_F(PointerColliders, ACopiedButtonsBoxFollowsTheCopy) {
  Object* copy = world.instantiate(button->object(), canvas->object());
  copy->setLocalPosition({100, -300, 0});
  frames(1);
  ASSERT_EQ(copy->getComponents<BoxCollider>().size(), 1u);
  copy->getComponent<UIRect>()->setSize({200, 300});
  frames(1);
  EXPECT_EQ(hitAt(0.1f, -0.42f), copy);
  EXPECT_EQ(hitAt(0.1f, 0), button->object());
}

TEST_F(PointerColliders, AnEmptyOrFlatRectangleHasNothingToHitUntilItGrows) {
  UIRect& rect = *button->object()->getComponent<UIRect>();
  rect.setWidth(0);
  frames(1);
  EXPECT_EQ(hitAt(0.1f, 0), nullptr);
  rect.setWidth(50);
  frames(1);
  EXPECT_EQ(hitAt(0.1f, 0), button->object());

  canvas->object()->setLocalScale({0.001f, 0, 0.001f});  // folded away
  frames(2);
  EXPECT_EQ(hitAt(0.1f, 0), nullptr);
  canvas->object()->setLocalScale(Vec3(0.001f));
  frames(1);
  EXPECT_EQ(hitAt(0.1f, 0), button->object());
  EXPECT_FALSE(logged("collider skipped"));

  // The scene's own switch stays as it set it while nothing about the rectangle changes.
  button->object()->getComponent<BoxCollider>()->setEnabled(false);
  frames(2);
  EXPECT_EQ(hitAt(0.1f, 0), nullptr);
}

TEST_F(PointerColliders, OnlyObjectsWithHandlersBecomeTargetsAndOwnCollidersStay) {
  Image* plain = createImage(canvas->object(), "plain", {-300, 0}, {100, 100});
  Image* hover = createImage(canvas->object(), "hover", {-300, 300}, {100, 100});
  Image* own = createImage(canvas->object(), "own", {-300, -300}, {100, 100});
  auto* ownBox = own->object()->addComponent<BoxCollider>();
  ownBox->size = {300, 300, 10};
  own->object()->addComponent<HoverOnly>();
  frames(1);
  EXPECT_EQ(plain->object()->getComponent<BoxCollider>(), nullptr);
  EXPECT_EQ(hover->object()->getComponent<BoxCollider>(), nullptr);

  hover->object()->addComponent<HoverOnly>();  // becomes a target later on
  frames(1);
  EXPECT_EQ(hitAt(-0.3f, 0.3f), hover->object());
  EXPECT_EQ(own->object()->getComponents<BoxCollider>().size(), 1u);
  EXPECT_EQ(ownBox->size, Vec3(300, 300, 10));
  EXPECT_EQ(hitAt(-0.42f, -0.3f), own->object());  // the scene's larger box, not the rectangle
}

}  // namespace
}  // namespace vt::ui
