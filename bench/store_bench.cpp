// The persistent store: one save that commits 200 changed keys, and the reads of 50 keys a busy game frame
// might make.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/Store.h"

namespace {

// Wiping the directory gives each call an empty database, so one benchmark's keys never reach the
// next. The caller's Store must be closed before the next call, which holds here because it is a
// local of each run.
std::string benchFile() {
  auto dir = std::filesystem::temp_directory_path() / "voidtrek-bench-store";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return (dir / "store.sqlite").string();
}

std::vector<std::string> keys(int n) {
  std::vector<std::string> out;
  for (int i = 0; i < n; ++i) out.push_back("pilot_7-asteroid-bestTime-map" + std::to_string(i) + "hard");
  return out;
}

void BM_SaveOf200ChangedKeys(benchmark::State& state) {
  vt::Log::setEcho(false);
  vt::Store store(benchFile());
  auto names = keys(200);
  int round = 0;
  for (auto _ : state) {
    // A new round gives the numbers new values: round 3 writes 3 and 1.5.
    ++round;
    for (size_t i = 0; i < names.size(); ++i) {
      if (i % 3 == 0) store.setInt(names[i], round);
      else if (i % 3 == 1) store.setFloat(names[i], static_cast<float>(round) * 0.5f);
      else store.setString(names[i], "True");
    }
    if (!store.save()) state.SkipWithError("save failed");
  }
}
BENCHMARK(BM_SaveOf200ChangedKeys)->Unit(benchmark::kMicrosecond);

void BM_FrameReadOf50Keys(benchmark::State& state) {
  vt::Log::setEcho(false);
  vt::Store store(benchFile());
  auto names = keys(300);
  for (size_t i = 0; i < names.size(); ++i) store.setFloat(names[i], static_cast<float>(i));
  // Saved before timing starts, so the loop begins with no changes pending from the setup.
  store.save();
  for (auto _ : state) {
    float sum = 0;
    for (size_t i = 0; i < 50; ++i) {
      // Every sixth key spreads the 50 reads over all 300 names, from index 0 to 294; more reads
      // need more keys.
      const std::string& k = names[i * 6];
      if (store.has(k)) sum += store.getFloat(k);
    }
    // Uses the sum, so the compiler can't drop the reads.
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_FrameReadOf50Keys)->Unit(benchmark::kMicrosecond);

}  // namespace
