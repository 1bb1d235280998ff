/*
 * Renders each sound on its own worker and hands out the finished clips through shared futures.
 * Constructing a `SoundSet` starts the bank; the music starts with `startMusic` or the first
 * `music` call. Bank slots without a recipe hold an invalid future, which the bank methods skip.
 */
#include <string>

#include "content/sounds/Recipes.h"
#include "content/sounds/Sounds.h"

namespace content::sounds {
namespace {

/// A worker that renders one sound into a clip of that name.
template <class Recipe>
std::shared_future<vt::AudioClipPtr> render(Recipe recipe, std::string name) {
  // `launch::async` rules out deferred work, which would never report ready to a zero wait. A
  // shared future lets `get` be called again for the same clip, and dropping the last one waits
  // for the worker.
  return std::async(std::launch::async, [recipe, name = std::move(name)] { return synth::toClip(recipe(), name); })
      .share();
}

bool ready(const std::shared_future<vt::AudioClipPtr>& f) {
  return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

}  // namespace

SoundSet::SoundSet() {
  bank_[0] = render(earthAmbience, "earthAmbience");
  bank_[2] = render(typingTick, "typingTick");
  bank_[3] = render(thrustLoop, "thrust");
  bank_[4] = render(thrustRelease, "thrustRelease");
  for (int i = 0; i < 6; ++i)
    bank_[static_cast<size_t>(5 + i)] = render([i] { return knock(i); }, "knock" + std::to_string(i + 1));
  bank_[12] = render(satelliteDamage, "satelliteDamage");
  bank_[13] = render(missionChime, "missionChime");
}

void SoundSet::startMusic() {
  if (musicStarted_) return;
  musicStarted_ = true;
  for (int i = 0; i < kMusicClips; ++i)
    music_[static_cast<size_t>(i)] =
        render([i] { return i < 4 ? calmMusic(i) : fastMusic(i); }, "music" + std::to_string(i + 1));
}

bool SoundSet::bankReady() const {
  for (const auto& f : bank_)
    if (f.valid() && !ready(f)) return false;
  return true;
}

// Waits for every started worker; slots 1, 11 and 14 have none and come back null.
std::array<vt::AudioClipPtr, kBankSize> SoundSet::bank() const {
  std::array<vt::AudioClipPtr, kBankSize> b{};
  for (size_t i = 0; i < b.size(); ++i)
    if (bank_[i].valid()) b[i] = bank_[i].get();
  return b;
}

vt::AudioClipPtr SoundSet::music(int i, bool wait) {
  startMusic();
  // `at` throws for an index outside the clips, negative ones included, since the cast makes them
  // huge.
  const auto& f = music_.at(static_cast<size_t>(i));
  return wait || ready(f) ? f.get() : nullptr;
}

}  // namespace content::sounds
