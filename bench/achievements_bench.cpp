// The achievement table is built on the opening screen's first frame, and with it every badge is drawn.
#include <benchmark/benchmark.h>

#include "content/achievements/Badges.h"
#include "game/achievements/achievementTable.h"

namespace {

void BM_AllBadges(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  for (auto _ : state) {
    for (const auto& row : game::kAchievementTable) benchmark::DoNotOptimize(content::drawBadge(row.badge, size));
    benchmark::DoNotOptimize(content::drawBadge(game::kBlankBadge, size));
  }
}
BENCHMARK(BM_AllBadges)->Arg(128)->Arg(256)->Unit(benchmark::kMillisecond);

}  // namespace
