#pragma once
// Engine subsystems (physics, rendering, audio, animation, ...) plug into the frame loop here.

namespace vt {

class Object;
class Component;

class System {
 public:
  virtual ~System() = default;
  /// Stage 1: sample devices.
  virtual void sampleInput() {}
  /// Stage 2, once per fixed step after every fixedUpdate: advance and send contact callbacks (seconds).
  virtual void fixedStep(float /*dt*/) {}
  /// Stage 6: evaluate animation and solve IK (seconds).
  virtual void animate(float /*dt*/) {}
  /// Stage 8: draw the frame.
  virtual void render() {}
  /// After end-of-frame destroys and scene changes.
  virtual void endFrame() {}
  /// A component is about to be destroyed (its object may be going too).
  virtual void componentDestroyed(Component&) {}
  /// The active scene was replaced.
  virtual void sceneLoaded() {}
  /// Lower runs earlier within a stage.
  virtual int order() const { return 0; }
};

}  // namespace vt
