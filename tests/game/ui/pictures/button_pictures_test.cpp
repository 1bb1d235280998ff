// The control panels' drawn button pictures: an icon of its own for every panel function, the generator's initial
// for any other name, and a sheet of all of them in their three looks to look at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/panels/ButtonPictures.h"
#include "engine/render/Image.h"
#include "engine/ui/Pictures.h"
#include "game/ui/genericControlPanelSetup.h"
#include "tests/support/World.h"

namespace content {
namespace {

using vt::ui::Look;
using vt::ui::Pictures;

const std::vector<std::string> kFunctions = {
    "btn_ISS_autoFly_on",       "btn_ISS_autoFly_off",      "btn_ISS_settings",
    "graphics_quality_low",     "graphics_quality_med",     "graphics_quality_high",
    "sound_music",              "sound_effects",            "btn_ISS_missions",
    "btn_ISS_quit"};

vt::Image icon(const std::string& name, bool* drawn = nullptr) {
  vt::Image img(96, 96, {0, 0, 0, 1});
  bool d = drawPanelIcon(img, name, {0, 0}, {96, 96}, {1, 1, 1, 1});
  if (drawn) *drawn = d;
  return img;
}

int inked(const vt::Image& img) {
  int n = 0;
  for (size_t i = 0; i < img.pixels.size(); i += 4) n += img.pixels[i] > 128;
  return n;
}

TEST(ButtonPictures, EveryFunctionHasAnIconOfItsOwn) {
  std::vector<vt::Image> icons;
  for (const std::string& f : kFunctions) {
    bool drawn = false;
    icons.push_back(icon(f, &drawn));
    EXPECT_TRUE(drawn) << f;
    EXPECT_GT(inked(icons.back()), 96 * 96 / 20) << f << " draws next to nothing";
  }
  for (size_t a = 0; a < icons.size(); ++a)
    for (size_t b = a + 1; b < icons.size(); ++b)
      EXPECT_NE(icons[a].pixels, icons[b].pixels) << kFunctions[a] << " looks like " << kFunctions[b];
}

TEST(ButtonPictures, AnyOtherNameKeepsTheGeneratorsInitial) {
  bool drawn = true;
  vt::Image img = icon("btn_close", &drawn);
  EXPECT_FALSE(drawn);
  EXPECT_EQ(inked(img), 0);
}

TEST(ButtonPictures, PanelFolderDrawsSquarePicturesWithTheIcons) {
  Pictures::clear();
  registerButtonPictures();
  const std::string folder = game::genericControlPanelSetup::kButtonFolder;
  vt::ui::PictureSet quit = Pictures::set(folder, "btn_ISS_quit");
  ASSERT_TRUE(quit.normal);
  EXPECT_TRUE(Pictures::isDrawn(quit.normal));
  EXPECT_EQ(quit.normal->width(), quit.normal->height());
  EXPECT_NE(quit.normal, quit.over);
  // A sheet of every function in its normal, pointed-at and selected looks, for people to look at.
  const int side = 192;
  vt::Image sheet(side * 3, side * static_cast<int>(kFunctions.size() + 1), {0.1f, 0.1f, 0.12f, 1});
  std::vector<std::string> names = kFunctions;
  names.push_back("btn_close");
  for (size_t r = 0; r < names.size(); ++r) {
    int c = 0;
    for (Look l : {Look::Normal, Look::Over, Look::Selected})
      sheet.blit(Pictures::draw(names[r], l, side, side, drawPanelIcon), side * c++, side * static_cast<int>(r));
  }
  EXPECT_TRUE(sheet.savePng(vt::test::outputPath("panel_button_pictures.png")));
  Pictures::clear();
}

}  // namespace
}  // namespace content
