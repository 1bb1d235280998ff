#pragma once
// The services object's sounds: the effect bank (indexed as the SoundEffects bank is) and the six music clips of
// the playlists. Synthesising them takes about a second of CPU, so they render on worker threads while the game
// starts instead of before its first frame.
#include <array>
#include <future>

#include "engine/audio/AudioClip.h"

namespace content::sounds {

inline constexpr int kBankSize = 15;
inline constexpr int kMusicClips = 6;

/// Every sound of the services object, each rendering on a worker thread of its own: the bank from construction
/// on, the music from `startMusic` or the first ask for a clip. The recipes are deterministic and share nothing with
/// the game (noise has its own seeds, the game's random generator is never touched), so the workers need no locks:
/// clips change hands only through the futures. Used from the main thread; destruction waits for the workers still
/// running.
class SoundSet {
 public:
  SoundSet();

  /// Starts rendering the six music clips (once; later calls do nothing).
  void startMusic();
  /// True once every bank clip has rendered; never waits.
  bool bankReady() const;
  /// The clip of every bank slot, by index, waiting for the ones still rendering; empty for the unused slots 1, 11
  /// and for 14 (the music source).
  std::array<vt::AudioClipPtr, kBankSize> bank() const;
  /// Music clip `i` (0-5 in playlist order: 0-3 calm for Earth and the station, 4-5 fast for the asteroid
  /// challenge), starting the music's rendering if need be. With `wait` it waits for the clip; without, it is
  /// nullptr while the clip still renders.
  vt::AudioClipPtr music(int i, bool wait);

 private:
  std::array<std::shared_future<vt::AudioClipPtr>, kBankSize> bank_;
  std::array<std::shared_future<vt::AudioClipPtr>, kMusicClips> music_;
  bool musicStarted_ = false;
};

}  // namespace content::sounds
