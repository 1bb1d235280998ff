/*
 * Owns the VR runtime, samples it once per input stage and turns a released back button into a
 * quit request when the runtime allows it. Also maps backend names to runtimes.
 */
#include "engine/vr/VrSystem.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/vr/DesktopVr.h"
#include "engine/vr/SimulatedVr.h"

namespace vt {

VrSystem::VrSystem(World& world) : VrSystem(world, std::make_unique<DesktopVr>()) {}

VrSystem::VrSystem(World& world, std::unique_ptr<VrRuntime> runtime) : world_(world), runtime_(std::move(runtime)) {
  // Keeps `runtime_` non-null, which the unchecked dereferences rely on; setRuntime ignores null
  // for the same reason.
  if (!runtime_) runtime_ = std::make_unique<DesktopVr>();
}

void VrSystem::setRuntime(std::unique_ptr<VrRuntime> runtime) {
  if (runtime) runtime_ = std::move(runtime);
}

void VrSystem::sampleInput() {
  runtime_->sample(world_);
  // Must follow the sample, since a release compares the new state with the previous one.
  if (runtime_->backButtonLeavesApplication() && runtime_->buttonReleased(VrButton::Back)) {
    Log::line("back button: leaving the application");
    world_.requestQuit();
  }
}

std::unique_ptr<VrRuntime> makeVrRuntime(std::string_view name, std::string& note) {
  note.clear();
  if (name == "desktop") return std::make_unique<DesktopVr>();
  if (name == "simulated") return std::make_unique<SimulatedVr>();
  if (name == "openxr") {
    note = "VR: the OpenXR backend is not built yet; using the desktop backend";
    return std::make_unique<DesktopVr>();
  }
  // Unknown name: `note` stays empty, unlike the fallback above.
  return nullptr;
}

}  // namespace vt
