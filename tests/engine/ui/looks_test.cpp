// Picture names: looks by suffix and labels made from names.
#include <gtest/gtest.h>

#include "engine/ui/Looks.h"

namespace vt::ui {
namespace {

// A name without a known suffix is returned whole with the normal look. "_over" also stays whole,
// since cutting its suffix would leave an empty button name.
TEST(Looks, SuffixSplitsIntoButtonNameAndLook) {
  struct Case {
    const char* name;
    const char* base;
    Look look;
  };
  const Case cases[] = {
      {"btn_music_normal", "btn_music", Look::Normal}, {"btn_music_over", "btn_music", Look::Over},
      {"btn_music_selected", "btn_music", Look::Selected}, {"btn_music_disabled", "btn_music", Look::Disabled},
      {"btn_music", "btn_music", Look::Normal},         {"_over", "_over", Look::Normal},
      {"doorsOpen_over", "doorsOpen", Look::Over},
  };
  for (const Case& c : cases) {
    LookName n = splitLook(c.name);
    EXPECT_EQ(n.base, c.base) << c.name;
    EXPECT_EQ(n.look, c.look) << c.name;
  }
}

// The part up to the last slash and a leading "btn" are dropped, then words split at underscores,
// capitals and digits: "level3Hard" gives "Level 3 Hard". When nothing would remain, as with "btn"
// or "__", the name itself serves as the label.
TEST(Looks, LabelsReadLikeWords) {
  struct Case {
    const char* name;
    const char* label;
  };
  const Case cases[] = {
      {"btn_autoFlyOn", "Auto Fly On"},
      {"btn_gfxQuality_low", "Gfx Quality Low"},
      {"ISS_level/controlPanelButtons/btnMissions", "Missions"},
      {"missionPanelClose", "Mission Panel Close"},
      {"map_12", "Map 12"},
      {"level3Hard", "Level 3 Hard"},
      {"button", "Button"},
      {"btn", "Btn"},
      {"__", "__"},
  };
  for (const Case& c : cases) EXPECT_EQ(labelFromName(c.name), c.label) << c.name;
}

}  // namespace
}  // namespace vt::ui
