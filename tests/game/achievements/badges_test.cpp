// The badge pictures: one of its own for every goal, round, and a contact sheet to look at.
#include <cmath>
#include <string>

#include "content/achievements/Badges.h"
#include "game/achievements/achievementTable.h"
#include "tests/support/World.h"

namespace {

using namespace game;

/// Mean difference of two pictures of one size, 0-1 per channel.
double difference(const vt::Image& a, const vt::Image& b) {
  // Both pictures must have the same size and at least one pixel, since the loop runs over the
  // first one's bytes and divides by their number. If every byte differs by 51, the result is 51 /
  // 255 = 0.2.
  double sum = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i) sum += std::abs(int(a.pixels[i]) - int(b.pixels[i]));
  return sum / (255.0 * a.pixels.size());
}

TEST(Badges, EveryGoalHasADistinctRoundBadge) {
  std::vector<std::pair<std::string, vt::Image>> all;
  for (const AchievementRow& row : kAchievementTable) all.emplace_back(row.badge, content::drawBadge(row.badge, 96));
  all.emplace_back("blank", content::drawBadge(kBlankBadge, 96));
  for (size_t i = 0; i < all.size(); ++i) {
    const vt::Image& img = all[i].second;
    // At 96 pixels (1, 1) lies outside the circle and (48, 48) in its middle, so the two checks
    // together reject a square picture and an empty one.
    EXPECT_EQ(img.getPixel(1, 1).a, 0) << all[i].first << ": corner not clear";
    EXPECT_GT(img.getPixel(48, 48).a, 0.99f) << all[i].first << ": centre not opaque";
    // Stopping at i compares each pair once and no picture with itself. The limit 0.02 is a mean
    // difference of about 5 in 255.
    for (size_t j = 0; j < i; ++j)
      EXPECT_GT(difference(img, all[j].second), 0.02) << all[i].first << " looks like " << all[j].first;
  }
}

TEST(Badges, ContactSheet) {
  constexpr int kSize = 160, kColumns = 6;
  const int count = static_cast<int>(kAchievementTable.size()) + 1;
  // The row count rounds up: 18 pictures need (18 + 5) / 6 = 3 rows, and 19 need 4.
  vt::Image sheet(kColumns * kSize, (count + kColumns - 1) / kColumns * kSize, {0.2f, 0.2f, 0.22f, 1});
  for (int i = 0; i < count; ++i) {
    // The last cell is the blank badge, which has no table row to index.
    std::string_view badge = i < count - 1 ? kAchievementTable[i].badge : kBlankBadge;
    // Each picture is 152 pixels wide in a cell of 160, leaving 4 on each side. Picture 7 lands in
    // column 1, row 1, at (164, 164).
    sheet.blit(content::drawBadge(badge, kSize - 8), (i % kColumns) * kSize + 4, (i / kColumns) * kSize + 4);
  }
  EXPECT_TRUE(sheet.savePng(vt::test::outputPath("achievement-badges.png")));
}

}  // namespace
