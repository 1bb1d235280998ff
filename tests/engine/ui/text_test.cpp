// Text layout inside the rectangle: wrap or run on, truncate or overflow, the nine alignments, run-time resizes.
#include <gtest/gtest.h>

#include "engine/ui/Builders.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "tests/support/World.h"

namespace vt::ui {
namespace {

class TextLayoutTest : public test::WorldTest {
 protected:
  TextLayoutTest() { canvas = createCanvas(world, "Canvas", {800, 600}, 0.001f, 12); }
  // Upper left alignment makes lines start at the left edge and fill downwards, so running on
  // shows at the right and dropped lines at the bottom. Layout coordinates are canvas units
  // measured from the pivot.
  Text* make(const std::string& s, Vec2 size, float fontSize = 20) {
    return createText(canvas->object(), "t", {0, 0}, size, s, fontSize, TextAnchor::UpperLeft);
  }
  Canvas* canvas;
};

TEST_F(TextLayoutTest, WrapKeepsLinesInsideTheWidthAndOverflowRunsOn) {
  Text* t = make("the quick brown fox jumps over the lazy dog", {200, 400});
  const TextLayout& wrapped = t->layout();
  EXPECT_GE(wrapped.lineCount, 2);
  // The 200 units lie evenly around the pivot, from -100 to 100. The extra half unit leaves room
  // for glyph edges that reach slightly past their advance.
  for (const GlyphQuad& q : wrapped.quads) {
    EXPECT_GE(q.min.x, -100.5f);
    EXPECT_LE(q.max.x, 100.5f);
  }
  t->setHorizontalOverflow(HorizontalOverflow::Overflow);
  EXPECT_EQ(t->layout().lineCount, 1);
  // The single line now passes the right edge at 100, so the text was neither wrapped nor cut.
  EXPECT_GT(t->layout().max.x, 100);
}

TEST_F(TextLayoutTest, TruncateDropsLinesBelowTheBottomOverflowKeepsThem) {
  Text* t = make("one\ntwo\nthree\nfour", {300, 55}, 20);  // room for two lines of 20 units
  EXPECT_EQ(t->layout().lineCount, 2);
  // The bottom edge lies at -55 / 2 = -27.5, and the lines that are kept must end above it, give
  // or take half a unit.
  EXPECT_GE(t->layout().min.y, -27.5f - 0.5f);
  t->setVerticalOverflow(VerticalOverflow::Overflow);
  EXPECT_EQ(t->layout().lineCount, 4);
  // A box lower than one line still shows its first line.
  t->setVerticalOverflow(VerticalOverflow::Truncate);
  t->rect().setHeight(5);
  EXPECT_EQ(t->layout().lineCount, 1);
  EXPECT_FALSE(t->layout().quads.empty());
}

TEST_F(TextLayoutTest, AlignmentPlacesTheBlockInTheRectangleAroundItsPivot) {
  Text* t = make("Hi", {200, 100}, 20);
  t->rect().setPivot({0, 0});  // rectangle from (0, 0) to (200, 100)
  struct Case {
    TextAnchor a;
    float x;  // where the block's left or right edge sits
    bool rightEdge;
    float y;  // top or bottom
    bool bottomEdge;
  };
  // Each corner case checks the two edges that touch the rectangle, because the opposite ones
  // depend on the size of the glyphs. y points up, so the upper edge is at 100 and the lower one
  // at 0.
  const Case cases[] = {
      {TextAnchor::UpperLeft, 0, false, 100, false},
      {TextAnchor::UpperRight, 200, true, 100, false},
      {TextAnchor::LowerLeft, 0, false, 0, true},
      {TextAnchor::LowerRight, 200, true, 0, true},
  };
  for (const Case& c : cases) {
    t->setAlignment(c.a);
    const TextLayout& l = t->layout();
    EXPECT_NEAR(c.rightEdge ? l.max.x : l.min.x, c.x, 0.5f) << static_cast<int>(c.a);
    EXPECT_NEAR(c.bottomEdge ? l.min.y : l.max.y, c.y, 0.5f) << static_cast<int>(c.a);
  }
  t->setAlignment(TextAnchor::MiddleCenter);
  const TextLayout& l = t->layout();
  // Centred text touches no edge, so the middle of the block is compared with the middle of the
  // rectangle: 200 / 2 = 100 and 100 / 2 = 50.
  EXPECT_NEAR((l.min.x + l.max.x) / 2, 100, 0.5f);
  EXPECT_NEAR((l.min.y + l.max.y) / 2, 50, 0.5f);
}

TEST_F(TextLayoutTest, ResizingTheRectangleLaysTheTextOutAgain) {
  Text* t = make("alpha beta gamma delta", {1000, 100});
  EXPECT_EQ(t->layout().lineCount, 1);
  // Only the rectangle changes here, not the text or its settings, so layout() has to notice the
  // new width by itself.
  t->rect().setWidth(120);
  EXPECT_GE(t->layout().lineCount, 2);
  // The width is still 120, and a single short word fits it on one line. The line count must come
  // down again as well as go up.
  t->setText("alpha");
  EXPECT_EQ(t->layout().lineCount, 1);
}

}  // namespace
}  // namespace vt::ui
