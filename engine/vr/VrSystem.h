#pragma once
// Holds the world's VR runtime and latches it once per frame in the input stage.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/System.h"
#include "engine/vr/VrRuntime.h"

namespace vt {

class World;

class VrSystem : public System {
 public:
  /// With the desktop backend.
  explicit VrSystem(World& world);
  VrSystem(World& world, std::unique_ptr<VrRuntime> runtime);

  /// The runtime the game reads.
  VrRuntime& runtime() { return *runtime_; }
  const VrRuntime& runtime() const { return *runtime_; }
  /// Swaps the backend (tests); the new one is read from the next frame on.
  void setRuntime(std::unique_ptr<VrRuntime> runtime);

  /// Latches the runtime's state for this frame; leaves the application on a back release when asked to.
  void sampleInput() override;
  /// Before other input consumers, so they see this frame's state.
  int order() const override { return -100; }

 private:
  World& world_;
  std::unique_ptr<VrRuntime> runtime_;
};

/// A runtime by backend name: "desktop", "simulated" or "openxr". Unknown names give nullptr; a backend
/// that is not available here falls back to desktop and says why in `note`.
std::unique_ptr<VrRuntime> makeVrRuntime(std::string_view name, std::string& note);

}  // namespace vt
