// Start-up cost of the services object's sounds: the whole effect bank, and each of the six music clips (they
// render side by side at start, so the start waits for the slowest clip).
#include <benchmark/benchmark.h>

#include "content/sounds/Recipes.h"

namespace {
using namespace content::sounds;

void BM_EffectBank(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(earthAmbience());
    benchmark::DoNotOptimize(typingTick());
    benchmark::DoNotOptimize(thrustLoop());
    benchmark::DoNotOptimize(thrustRelease());
    for (int i = 0; i < 6; ++i) benchmark::DoNotOptimize(knock(i));
    benchmark::DoNotOptimize(satelliteDamage());
    benchmark::DoNotOptimize(missionChime());
  }
}
BENCHMARK(BM_EffectBank)->Unit(benchmark::kMillisecond);

void BM_MusicClip(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(n < 4 ? calmMusic(n) : fastMusic(n));
}
BENCHMARK(BM_MusicClip)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

}  // namespace
