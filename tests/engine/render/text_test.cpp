// Text: layout (alignment, several lines, wrap, boxes), glyphs on screen, font stand-ins.
#include <gtest/gtest.h>

#include "engine/render/TextLayout.h"
#include "engine/render/TextMesh.h"
#include "tests/engine/render/RenderFixture.h"

namespace vt::test {
namespace {

// The first tests call layoutText() directly and check bounds, line widths and glyph quads without
// drawing. The later ones put a TextMesh before a camera and count bright pixels. Layout
// coordinates have y pointing up, so lines run downwards from the first.
TEST(TextLayoutTest, AlignsLinesAboutTheOrigin) {
  Font& f = *Font::defaultFont();
  ASSERT_FALSE(f.isStandIn()) << "DejaVu Sans should come from fonts-dejavu-core";
  TextSettings s;
  s.size = 1;
  TextLayout left = layoutText(f, "Wide line\nab", s);
  EXPECT_EQ(left.lineCount, 2);
  EXPECT_NEAR(left.min.x, 0, 1e-4f);
  EXPECT_NEAR(left.max.y, 0, 1e-4f) << "top alignment puts the first line's top at 0";
  EXPECT_GT(left.lineWidths[0], left.lineWidths[1]);
  s.horizontal = HAlign::Right;
  s.vertical = VAlign::Bottom;
  TextLayout right = layoutText(f, "Wide line\nab", s);
  EXPECT_NEAR(right.max.x, 0, 1e-4f);
  EXPECT_NEAR(right.min.y, 0, 1e-4f);
  // Checks each glyph as well as the total bounds, since the shorter line must be aligned too.
  for (const auto& q : right.quads) EXPECT_LE(q.max.x, 1e-3f);
  s.horizontal = HAlign::Center;
  s.vertical = VAlign::Middle;
  TextLayout mid = layoutText(f, "Wide line\nab", s);
  // When centred, the two edges are equal and opposite, so they add up to 0.
  EXPECT_NEAR(mid.min.x + mid.max.x, 0, 1e-3f);
  EXPECT_NEAR(mid.min.y + mid.max.y, 0, 1e-3f);
  // Glyph quads scale with the size; spaces add advance but no quad.
  s.size = 2;
  TextLayout big = layoutText(f, "Wide line\nab", s);
  EXPECT_NEAR(big.size().x, mid.size().x * 2, 1e-3f);
  // Eight letters in "Wide line" and two in "ab"; the space and the line break make no quad.
  EXPECT_EQ(big.quads.size(), 10u);
}

TEST(TextLayoutTest, WrapsAtSpacesAndBreaksLongWords) {
  Font& f = *Font::defaultFont();
  TextSettings s;
  s.size = 1;
  float oneWord = layoutText(f, "panel", s).size().x;
  // Room for one word and a half: two words never fit, so three words take three lines.
  s.wrapWidth = oneWord * 1.5f;
  TextLayout wrapped = layoutText(f, "panel panel panel", s);
  EXPECT_EQ(wrapped.lineCount, 3);
  for (float w : wrapped.lineWidths) EXPECT_LE(w, s.wrapWidth + 1e-3f);
  // Now not even one word fits, so it has to be split between letters.
  s.wrapWidth = oneWord * 0.5f;
  TextLayout broken = layoutText(f, "panel", s);
  EXPECT_GE(broken.lineCount, 2);
  EXPECT_EQ(broken.quads.size(), 5u) << "no glyph is lost when a word is broken";
}

TEST(TextLayoutTest, BoxAlignsInsideTheRectangle) {
  Font& f = *Font::defaultFont();
  TextSettings s;
  s.size = 10;
  // The box is centred on the origin, so 200 by 100 puts its left edge at -100 and its top at 50.
  s.box = {200, 100};
  s.horizontal = HAlign::Left;
  s.vertical = VAlign::Top;
  TextLayout tl = layoutText(f, "OK", s);
  EXPECT_NEAR(tl.min.x, -100, 1e-3f);
  EXPECT_NEAR(tl.max.y, 50, 1e-3f);
  s.horizontal = HAlign::Right;
  s.vertical = VAlign::Bottom;
  TextLayout br = layoutText(f, "OK", s);
  EXPECT_NEAR(br.max.x, 100, 1e-3f);
  EXPECT_NEAR(br.min.y, -50, 1e-3f);
}

TEST(TextLayoutTest, InvalidUtf8BecomesReplacementCharacters) {
  // C3 A9 is one valid two-byte character, while FF can never occur in UTF-8 and becomes one
  // replacement. The literal is split because the compiler would otherwise read the b as another
  // hex digit of \xFF.
  std::u32string t = decodeUtf8("a\xC3\xA9\xFF" "b");
  ASSERT_EQ(t.size(), 4u);
  EXPECT_EQ(t[1], U'\u00E9');
  EXPECT_EQ(t[2], U'\uFFFD');
  EXPECT_EQ(t[3], U'b');
}

using TextView = RenderTest;

TEST_F(TextView, WorldTextShowsItsGlyphsInColour) {
  // Wider than the fixture's view, so that the text leaves the outer columns empty.
  world.setScreenSize({320, 120});
  addCamera();
  Object* o = world.createObject("label");
  o->setPosition({0, 0, 3});
  auto* t = o->addComponent<TextMesh>();
  t->text = "HELLO\nworld";
  t->size = 0.5f;
  t->alignment = HAlign::Center;
  t->anchor = VAlign::Middle;
  t->color = {1, 1, 0, 1};
  Image img = shot("text");
  int lit = countBright(img, 0.5f);
  EXPECT_GT(lit, 250);
  EXPECT_LT(lit, img.width * img.height / 3) << "glyphs, not a filled block";
  // Two lines: ink above and below the middle, none in the far corners.
  EXPECT_GT(countBright(img, 0.5f, 0, 0, 320, 60), 100);
  EXPECT_GT(countBright(img, 0.5f, 0, 60, 320, 120), 100);
  EXPECT_EQ(countBright(img, 0.5f, 0, 0, 40, 120), 0);
  // Starts black, so if no strongly red pixel turns up the green check below fails. The high
  // threshold passes over the soft glyph edges.
  Color yellowish{0, 0, 0, 1};
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x)
      if (img.getPixel(x, y).r > 0.9f) yellowish = img.getPixel(x, y);
  EXPECT_GT(yellowish.g, 0.9f);
  EXPECT_LT(yellowish.b, 0.1f);
  // Empty text must draw nothing, and the change has to show in the very next picture.
  t->text.clear();
  EXPECT_EQ(countBright(shot("text_empty")), 0);
}

TEST_F(TextView, MissingFontIsLoggedAndTheDefaultStandsIn) {
  addCamera();
  Object* o = world.createObject("label");
  o->setPosition({-0.5f, 0.2f, 2});
  auto* t = o->addComponent<TextMesh>();
  t->text = "Hi";
  t->size = 0.4f;
  t->fontPath = "/nonexistent/fonts/Panel.ttf";
  // The text must still be visible, drawn with the default font, and the log names the missing
  // path.
  EXPECT_GT(countBright(shot("text_missing_font")), 50);
  EXPECT_TRUE(logged("font file missing: /nonexistent/fonts/Panel.ttf"));
}

}  // namespace
}  // namespace vt::test
