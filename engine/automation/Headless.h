#pragma once
// Drives a world with a fixed frame time and no window: tests, benchmarks and scripted runs.
#include "engine/automation/Script.h"
#include "engine/core/World.h"

namespace vt {

class HeadlessHost : public ScriptHost {
 public:
  /// Frame time in seconds (default 1/60).
  explicit HeadlessHost(World& w, float frameTime = 1.0f / 60.0f) : world_(w), frameTime_(frameTime) {}
  World& world() override { return world_; }
  void step() override { world_.frame(frameTime_); }
  float frameTime() const override { return frameTime_; }
  /// Runs n frames.
  void frames(long n) {
    for (long i = 0; i < n; ++i) step();
  }
  /// Runs the frames that cover `s` seconds.
  void seconds(double s) {
    long n = static_cast<long>(s / frameTime_ + 0.5);
    frames(n);
  }

 private:
  World& world_;
  float frameTime_;
};

}  // namespace vt
