#pragma once

namespace vt {
class Object;
class World;
}  // namespace vt

namespace content {

/// How a run meets sounds that still render in the background.
enum class SoundTiming {
  /// Headless runs (fixed frame time): asking for a sound waits for it, so the same inputs give the same run; the
  /// music renders only once a clip is asked for.
  waitWhenAsked,
  /// Real-time runs: a music clip that is not ready yet counts as a busy music source and is retried.
  playWhenReady,
};

/// The persistent services object "SFX": the effect bank's 15 sources, `SoundEffects` with the six music clips,
/// `dataStore` and `uniControllerInput`. Built once per run, before the first scene; when a services object is
/// registered already, that one is returned and nothing is built. The music renders on worker threads meanwhile
/// and reaches `SoundEffects` clip by clip as `timing` says.
vt::Object* buildServices(vt::World& world, SoundTiming timing = SoundTiming::waitWhenAsked);

}  // namespace content
