// Start-up cost of the services object's sounds. Each sound alone (what one worker thread renders), the whole
// bank in a row, and what the first frame of a run actually waits for now that the sounds render in the background.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

#include "content/services/Services.h"
#include "content/sounds/Recipes.h"
#include "content/sounds/Sounds.h"
#include "engine/core/World.h"
#include "engine/storage/Store.h"

namespace {
using namespace content::sounds;

/// The bank's recipes, two of the six knocks standing for all of them.
const std::function<content::synth::Buffer()> kEffects[] = {
    earthAmbience, thrustLoop, satelliteDamage, missionChime, typingTick, thrustRelease, [] { return knock(0); },
    [] { return knock(5); },
};

void BM_Effect(benchmark::State& state) {
  const auto& recipe = kEffects[state.range(0)];
  for (auto _ : state) benchmark::DoNotOptimize(recipe());
}
BENCHMARK(BM_Effect)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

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

/// Every sound rendering at once, as in a real-time run's start: until the whole bank is there (what the bank's
/// sources wait for) ...
void BM_SoundSetBank(benchmark::State& state) {
  for (auto _ : state) {
    auto set = std::make_unique<SoundSet>();
    set->startMusic();
    benchmark::DoNotOptimize(set->bank());
    state.PauseTiming();
    set.reset();  // waits for the music, outside the measurement
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SoundSetBank)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

/// ... and until the last music clip is there: what the first frame waited for when everything rendered first.
void BM_SoundSetAll(benchmark::State& state) {
  for (auto _ : state) {
    SoundSet set;
    set.startMusic();
    benchmark::DoNotOptimize(set.bank());
    for (int i = 0; i < kMusicClips; ++i) benchmark::DoNotOptimize(set.music(i, true));
  }
}
BENCHMARK(BM_SoundSetAll)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

/// A real-time run's start: the services object built and the first frame drawn, the sounds still rendering.
void BM_ServicesFirstFrame(benchmark::State& state) {
  vt::Store::setCurrent(std::make_unique<vt::Store>(""));
  for (auto _ : state) {
    auto world = std::make_unique<vt::World>();
    content::buildServices(*world, content::SoundTiming::playWhenReady);
    world->frame(1.0f / 72);
    state.PauseTiming();
    world.reset();  // waits for the workers, outside the measurement
    state.ResumeTiming();
  }
  vt::Store::setCurrent(nullptr);
}
BENCHMARK(BM_ServicesFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace
