// A whole headless game frame of the development scene as a player flies it: the services object, the rig and
// astronaut, physics, animation, UI upkeep and audio, without drawing (headless runs draw only on capture).
// Reports the CPU time of game logic plus physics per frame, and the heap allocations a steady frame makes.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "content/Content.h"
#include "content/services/Services.h"
#include "engine/automation/Headless.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "engine/vr/SimulatedVr.h"
#include "engine/vr/VrSystem.h"

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

// Counting replacements of the global allocation functions; g++ sees malloc behind new and free behind delete and
// warns of a mismatch that is not there.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

void BM_SandboxFrame(benchmark::State& state) {
  vt::Log::setEcho(false);
  vt::World world;
  vt::HeadlessHost host(world);
  vt::SimulatedVr* vr = &vt::SimulatedVr::install(world);
  vr->setController(vt::VrController::RightRemote);
  content::registerAll();
  content::buildServices(world);
  world.loadSceneNow("sandbox");
  host.frames(60);
  // Thrust held: the player flies, so forces, the speed clamp, contacts and the thruster loop all run.
  const bool thrusting = state.range(0) != 0;
  vr->setButton(vt::VrButton::Trigger, thrusting);
  host.frames(30);
  vt::Object* player = world.find("playerHandle");
  auto* body = player ? player->getComponent<vt::RigidBody>() : nullptr;
  if (!body || (thrusting && glm::length(body->velocity()) < 0.1f)) {
    state.SkipWithError("the player body is missing or does not fly with thrust held");
    return;
  }
  long allocations = 0, frames = 0;
  for (auto _ : state) {
    const long before = g_allocations.load(std::memory_order_relaxed);
    host.step();
    allocations += g_allocations.load(std::memory_order_relaxed) - before;
    ++frames;
  }
  state.counters["allocationsPerFrame"] = static_cast<double>(allocations) / static_cast<double>(frames);
  state.SetLabel(thrusting ? "flying with thrust held" : "floating");
}
BENCHMARK(BM_SandboxFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
