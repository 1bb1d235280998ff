#include <future>
#include <string>

#include "content/sounds/Recipes.h"
#include "content/sounds/Sounds.h"

namespace content::sounds {

const std::array<vt::AudioClipPtr, kBankSize>& effectBank() {
  static const std::array<vt::AudioClipPtr, kBankSize> bank = [] {
    std::array<vt::AudioClipPtr, kBankSize> b{};
    b[0] = synth::toClip(earthAmbience(), "earthAmbience");
    b[2] = synth::toClip(typingTick(), "typingTick");
    b[3] = synth::toClip(thrustLoop(), "thrust");
    b[4] = synth::toClip(thrustRelease(), "thrustRelease");
    for (int i = 0; i < 6; ++i)
      b[static_cast<size_t>(5 + i)] = synth::toClip(knock(i), "knock" + std::to_string(i + 1));
    b[12] = synth::toClip(satelliteDamage(), "satelliteDamage");
    b[13] = synth::toClip(missionChime(), "missionChime");
    return b;
  }();
  return bank;
}

const std::array<vt::AudioClipPtr, kMusicClips>& music() {
  // Three minutes of music: the clips render side by side so the first frame waits for the longest one only.
  static const std::array<vt::AudioClipPtr, kMusicClips> clips = [] {
    std::array<std::future<synth::Buffer>, kMusicClips> work;
    for (int i = 0; i < kMusicClips; ++i)
      work[static_cast<size_t>(i)] =
          std::async(std::launch::async, [i] { return i < 4 ? calmMusic(i) : fastMusic(i); });
    std::array<vt::AudioClipPtr, kMusicClips> c{};
    for (int i = 0; i < kMusicClips; ++i)
      c[static_cast<size_t>(i)] = synth::toClip(work[static_cast<size_t>(i)].get(), "music" + std::to_string(i + 1));
    return c;
  }();
  return clips;
}

}  // namespace content::sounds
