// Button pictures: resource files when present, readable drawn stand-ins for every other name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Scenes.h"
#include "engine/ui/Pictures.h"
#include "tests/support/World.h"

namespace vt::ui {
namespace {

class PicturesTest : public test::WorldTest {
 protected:
  PicturesTest() {
    Pictures::clear();
    // One folder per test: ctest runs them side by side.
    root = test::outputPath(std::string("ui/resources/") +
                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root + "/panel");
    saved = Resources::roots();
    Resources::setRoots({root});
  }
  ~PicturesTest() override {
    Resources::setRoots(saved);
    Pictures::clear();
  }
  std::string root;
  std::vector<std::string> saved;
};

// Brightness summed over the picture: tells looks apart without caring about exact pixels.
float light(const vt::Image& img) {
  float sum = 0;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      Color c = img.getPixel(x, y);
      sum += (c.r + c.g + c.b) * c.a;
    }
  return sum;
}

TEST_F(PicturesTest, EveryLookOfAMissingNameIsDrawnDistinctAndCached) {
  PictureSet set = Pictures::set("panel", "btn_music");
  const TextureRef* looks[] = {&set.normal, &set.over, &set.selected, &set.disabled};
  for (auto* t : looks) {
    ASSERT_TRUE(*t);
    EXPECT_TRUE(Pictures::isDrawn(*t));
    EXPECT_EQ((*t)->width(), 256);
    EXPECT_EQ((*t)->height(), 128);
  }
  for (int i = 0; i < 4; ++i)
    for (int j = i + 1; j < 4; ++j) EXPECT_NE((*looks[i])->image().pixels, (*looks[j])->image().pixels) << i << j;
  EXPECT_EQ(Pictures::get("panel", "btn_music_over"), set.over);
  EXPECT_GT(light(set.over->image()), light(set.disabled->image()));
  // The label is there: a picture of a longer name holds more ink in its label area than one of a short name.
  vt::Image shortName = Pictures::draw("btn_a", Look::Normal, 256, 128);
  vt::Image longName = Pictures::draw("btn_openCargoDoors", Look::Normal, 256, 128);
  EXPECT_GT(light(longName), light(shortName));
  // A sheet of the four looks, plus a square picture, for people to look at.
  vt::Image sheet(512 + 128, 256, {0.02f, 0.02f, 0.03f, 1});
  for (int i = 0; i < 4; ++i) sheet.blit((*looks[i])->image(), (i % 2) * 256, (i / 2) * 128);
  sheet.blit(Pictures::draw("btn_gfxQuality_high", Look::Over, 128, 128), 512, 64);
  sheet.savePng(test::outputPath("ui/button_looks.png"));
}

TEST_F(PicturesTest, AResourceFileWinsAndADamagedOneIsReplacedWithALog) {
  vt::Image red(4, 4, {1, 0, 0, 1});
  ASSERT_TRUE(red.savePng(root + "/panel/btn_go_normal.png"));
  std::ofstream(root + "/panel/btn_bad_normal.png") << "not a picture";

  TextureRef go = Pictures::get("panel", "btn_go_normal");
  EXPECT_FALSE(Pictures::isDrawn(go));
  EXPECT_EQ(go->width(), 4);
  EXPECT_EQ(go->image().getPixel(1, 1), (Color{1, 0, 0, 1}));
  EXPECT_TRUE(Pictures::isDrawn(Pictures::get("panel", "btn_go_over")));

  TextureRef bad = Pictures::get("panel", "btn_bad_normal");
  EXPECT_TRUE(Pictures::isDrawn(bad));
  EXPECT_FALSE(bad->isStandIn());
  EXPECT_TRUE(logged("btn_bad_normal"));
}

TEST_F(PicturesTest, ContentDrawsIconsAndSetsSizesPerFolder) {
  std::string painted;
  Pictures::setDrawnSize("square", 128, 128);
  Pictures::setIconPainter("square", [&](vt::Image& img, const std::string& name, Vec2 min, Vec2 max, Color ink) {
    painted = name;
    img.fillCircle((min.x + max.x) / 2, (min.y + max.y) / 2, (max.x - min.x) / 3, ink);
    return true;
  });
  TextureRef t = Pictures::get("square", "btn_sfx_selected");
  EXPECT_EQ(painted, "btn_sfx");
  EXPECT_EQ(t->width(), 128);
  EXPECT_EQ(t->height(), 128);
  // The circle's centre sits in the icon area above the label, in the selected look's ink.
  Color centre = t->image().getPixel(64, 45);
  EXPECT_GT(centre.r, 0.9f);
  EXPECT_GT(centre.g, 0.85f);
}

TEST_F(PicturesTest, ContentMakesWholePicturesOfAFolderAfterFilesAndBeforeStandIns) {
  vt::Image blue(4, 4, {0, 0, 1, 1});
  ASSERT_TRUE(blue.savePng(root + "/panel/onFile.png"));
  std::vector<std::string> asked;
  Pictures::setPictureMaker("panel", [&](const std::string& name) -> std::optional<vt::Image> {
    asked.push_back(name);
    if (name != "made") return std::nullopt;
    return vt::Image(8, 8, {0, 1, 0, 1});
  });
  TextureRef made = Pictures::get("panel", "made");
  EXPECT_FALSE(Pictures::isDrawn(made));
  EXPECT_EQ(made->width(), 8);
  EXPECT_EQ(made->image().getPixel(2, 2), (Color{0, 1, 0, 1}));
  EXPECT_EQ(Pictures::get("panel", "made"), made);
  EXPECT_EQ(Pictures::get("panel", "onFile")->width(), 4);
  EXPECT_TRUE(Pictures::isDrawn(Pictures::get("panel", "unknown")));
  EXPECT_TRUE(Pictures::isDrawn(Pictures::get("other", "made"))) << "a maker serves its own folder only";
  EXPECT_EQ(asked, (std::vector<std::string>{"made", "unknown"}));
}

}  // namespace
}  // namespace vt::ui
