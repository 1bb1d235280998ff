// The class-wide touchpad drag: the dead zone, re-basing where it was left, and no stale movement on the first
// frame of a new drag.
#include "game/input/touchPadDragClass.h"
#include "tests/game/input/InputFixture.h"

namespace game::test {
namespace {

class DragTest : public InputFixture {
 protected:
  void SetUp() override {
    vr->setController(vt::VrController::RightRemote);
    makeInput();
    useKind("gearTouchController");
    touchPadDragClass::init();
    touchPadDragClass::isDragging = false;
    touchPadDragClass::lastFrameDrag = touchPadDragClass::lastDrag = vt::Vec2(0);
    touchPadDragClass::setDeadZone({0.2f, 0.2f});
  }
  void TearDown() override { touchPadDragClass::UCI.reset(); }
  /// One frame with the finger at pad axis x (position x = axis / 2 + 0.5), then the drag step.
  void fingerAt(float axisX, bool touching = true) {
    vr->setTouch(touching);
    vr->setAxis({axisX, 0});
    frames(1);
    touchPadDragClass::checkIfDragging();
  }
};

TEST_F(DragTest, startsOnlyPastTheDeadZoneAndReportsNoMovementOnItsFirstFrame) {
  ASSERT_TRUE(touchPadDragClass::UCI);
  fingerAt(0);
  EXPECT_EQ(touchPadDragClass::startDragPos, vt::Vec2(0.5f, 0.5f));
  fingerAt(0.38f);  // 0.19 of the pad: still inside
  EXPECT_FALSE(touchPadDragClass::isDragging);
  fingerAt(0.5f);  // 0.25: a drag, re-based here
  EXPECT_TRUE(touchPadDragClass::isDragging);
  EXPECT_EQ(touchPadDragClass::startDragPos, vt::Vec2(0.75f, 0.5f));
  EXPECT_EQ(touchPadDragClass::lastFrameDrag, vt::Vec2(0));
  fingerAt(0.7f);
  EXPECT_NEAR(touchPadDragClass::lastFrameDrag.x, 0.1f, 1e-5);
  fingerAt(0.9f);
  EXPECT_NEAR(touchPadDragClass::currentDrag.x, 0.2f, 1e-5);
  fingerAt(0.9f, false);
  EXPECT_FALSE(touchPadDragClass::isDragging);
  EXPECT_EQ(touchPadDragClass::lastFrameDrag, vt::Vec2(0));

  // The next drag, far from where the last one ended.
  fingerAt(-0.8f);
  fingerAt(-0.2f);
  EXPECT_TRUE(touchPadDragClass::isDragging);
  EXPECT_EQ(touchPadDragClass::lastFrameDrag, vt::Vec2(0));
}

TEST_F(DragTest, cancelKeepsTheTotalAndLeavesNoStaleMovement) {
  fingerAt(0);
  fingerAt(0.6f);
  fingerAt(0.8f);
  touchPadDragClass::cancelDrag();
  EXPECT_FALSE(touchPadDragClass::isDragging);
  EXPECT_NEAR(touchPadDragClass::lastDrag.x, 0.1f, 1e-5);
  fingerAt(0.8f, false);
  fingerAt(0);
  fingerAt(0.6f);
  EXPECT_TRUE(touchPadDragClass::isDragging);
  EXPECT_EQ(touchPadDragClass::lastFrameDrag, vt::Vec2(0));
}

TEST_F(DragTest, desktopKeypadDragsAndTheLastHeldKeyWins) {
  useDesktop();
  keys().setKey(vt::Key::Keypad8, true);
  keys().setKey(vt::Key::Keypad4, true);
  frames(1);
  touchPadDragClass::checkIfDragging();
  EXPECT_TRUE(touchPadDragClass::isDragging);
  EXPECT_EQ(touchPadDragClass::lastFrameDrag, vt::Vec2(-0.01f, 0));
  keys().releaseAll();
  frames(1);
  touchPadDragClass::checkIfDragging();
  EXPECT_FALSE(touchPadDragClass::isDragging);
}

}  // namespace
}  // namespace game::test
