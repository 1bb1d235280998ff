#pragma once
// Game time as components read it. Inside fixedUpdate, time() and deltaTime() read the fixed clock.

namespace vt {

class Time {
 public:
  /// Game time at the start of this frame (or of this fixed step), seconds.
  static float time();
  /// Time the frame advanced, capped at 1/3 s (the fixed step inside fixedUpdate), seconds.
  static float deltaTime();
  /// The fixed physics step, seconds (0.02).
  static float fixedDeltaTime();
  /// Time of the current fixed step, seconds.
  static float fixedTime();
  /// Frame time smoothed over recent frames, seconds.
  static float smoothDeltaTime();
  /// Frames rendered since start.
  static long frameCount();
  /// Real seconds since the world started.
  static float realtimeSinceStartup();
  /// When above 0, every frame advances game time by exactly 1/rate seconds.
  static void setCaptureFramerate(int rate);
  /// The capture rate, frames per second (0: real frame times).
  static int captureFramerate();
  /// True while fixedUpdate and the physics step run.
  static bool inFixedStep();
};

}  // namespace vt
