// Per-frame engine overhead: 2,000 objects with a trivial update and 200 pending scheduled calls.
#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {

class Trivial : public vt::Component {
 public:
  int n = 0;
  Trivial() { defineOperation("later", &Trivial::later); }
  void update() override { ++n; }
  void later() { ++n; }
};

void BM_FrameOverhead(benchmark::State& state) {
  vt::Log::setEcho(false);
  vt::World world;
  const int objects = static_cast<int>(state.range(0));
  std::vector<Trivial*> comps;
  for (int i = 0; i < objects; ++i) comps.push_back(world.createObject("o" + std::to_string(i))->addComponent<Trivial>());
  // 200 calls far in the future stay pending for the whole run.
  for (int i = 0; i < 200; ++i) comps[static_cast<size_t>(i) % comps.size()]->call("later", 1e6f + static_cast<float>(i));
  world.frame(1.0f / 60.0f);
  for (auto _ : state) world.frame(1.0f / 60.0f);
  state.counters["ns_per_object"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * objects, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameOverhead)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
