// UI upkeep: the panels of a busy scene - 10 canvases of 20 labelled buttons, a title and a status text each.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Builders.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

namespace {

struct Panels {
  vt::World world;
  std::vector<vt::ui::Text*> status;
  Panels() {
    vt::Log::setEcho(false);
    for (int c = 0; c < 10; ++c) {
      auto* canvas = vt::ui::createCanvas(world, "panel" + std::to_string(c), {1000, 800}, 0.001f, 12);
      canvas->object()->setPosition({static_cast<float>(c) * 1.2f, 1, 3});
      vt::Object* root = canvas->object();
      vt::ui::createImage(root, "bg", {0, 0}, {1000, 800}, {0.05f, 0.1f, 0.2f, 0.9f});
      vt::ui::createText(root, "title", {0, 350}, {900, 60}, "Panel " + std::to_string(c), 40);
      for (int b = 0; b < 20; ++b) {
        auto* btn = vt::ui::createButton(root, "btn_" + std::to_string(b),
                                         {-375.0f + 250.0f * static_cast<float>(b % 4), 250.0f - 110.0f * (b / 4)},
                                         {230, 90});
        vt::ui::createText(btn->object(), "label", {0, 0}, {210, 80}, "Button " + std::to_string(b), 26);
      }
      status.push_back(vt::ui::createText(root, "status", {0, -340}, {900, 80}, "", 26));
    }
    world.frame(1.0f / 60.0f);
  }
};

// What every frame costs: pointer boxes checked against 200 buttons, before physics and before late update.
void BM_PointerColliderUpkeep(benchmark::State& state) {
  Panels p;
  auto& ui = p.world.ensureSystem<vt::ui::UISystem>();
  for (auto _ : state) ui.syncPointerColliders();
}
BENCHMARK(BM_PointerColliderUpkeep)->Unit(benchmark::kMicrosecond);

// What a drawn frame costs on the CPU before GL: 10 canvases into one draw list (texts laid out once).
void BM_DrawListSteady(benchmark::State& state) {
  Panels p;
  auto& ui = p.world.ensureSystem<vt::ui::UISystem>();
  for (auto _ : state) benchmark::DoNotOptimize(ui.buildDrawList().quads.size());
  state.counters["quads"] = static_cast<double>(ui.drawList().quads.size());
}
BENCHMARK(BM_DrawListSteady)->Unit(benchmark::kMicrosecond);

// The same with every status line typing one more character each frame (a typewriter on each panel).
void BM_DrawListTyping(benchmark::State& state) {
  Panels p;
  auto& ui = p.world.ensureSystem<vt::ui::UISystem>();
  const std::string line = "Supply ship approaching the station; docking in progress, stand by.";
  size_t n = 0;
  for (auto _ : state) {
    n = n % line.size() + 1;
    for (auto* t : p.status) t->setText(line.substr(0, n));
    benchmark::DoNotOptimize(ui.buildDrawList().quads.size());
  }
}
BENCHMARK(BM_DrawListTyping)->Unit(benchmark::kMicrosecond);

}  // namespace
