#include "content/services/Services.h"

#include <array>
#include <memory>

#include "content/sounds/Sounds.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "game/core/SoundEffects.h"
#include "game/core/dataStore.h"
#include "game/input/uniControllerInput.h"

namespace content {
namespace {

/// How each bank slot plays: looping or once, and how loud against the others.
struct Slot {
  bool loop;
  float volume;
};
constexpr Slot kSlots[sounds::kBankSize] = {
    {true, 0.7f},   // 0 Earth ambience
    {false, 1},     // 1 unused
    {true, 0.6f},   // 2 typing tick
    {true, 0.8f},   // 3 thrust
    {false, 0.8f},  // 4 thrust release
    {false, 1},     // 5-10 knocks
    {false, 1},
    {false, 1},
    {false, 1},
    {false, 1},
    {false, 1},
    {false, 1},     // 11 unused
    {false, 0.9f},  // 12 satellite damage
    {false, 1},     // 13 mission chime
    {false, 0.7f},  // 14 music, clip by clip
};

/// Puts the bank's clips on their sources once every one has rendered (a real-time run does not wait for them).
vt::Routine installBank(game::SoundEffects* sound, std::shared_ptr<sounds::SoundSet> sounds) {
  co_await vt::until([&sounds] { return sounds->bankReady(); });
  const auto bank = sounds->bank();
  for (int i = 0; i < sounds::kBankSize; ++i)
    if (vt::AudioSource* source = sound->source(i)) source->setClip(bank[static_cast<size_t>(i)]);
}

}  // namespace

vt::Object* buildServices(vt::World& world, SoundTiming timing) {
  if (vt::Object* registered = game::SoundEffects::SFX.get(); registered && &registered->world() == &world)
    return registered;
  const bool wait = timing == SoundTiming::waitWhenAsked;
  auto sounds = std::make_shared<sounds::SoundSet>();
  // A real-time run renders the music while it starts. A headless run renders it at the first ask, waiting
  // then; most headless runs (tests, scripts) never ask and so neither render the music nor wait for it at exit.
  if (!wait) sounds->startMusic();
  // Other parts play the bank's sources directly, with no way to ask for a clip, so a run that waits for sounds
  // has them on the sources from the start. A real-time run gets them a fraction of a second into its first scene;
  // a bank sound played before then stays silent, which no scene does that early.
  std::array<vt::AudioClipPtr, sounds::kBankSize> bank{};
  if (wait) bank = sounds->bank();
  world.beginBuild();
  vt::Object* sfx = world.createObject("SFX");
  for (int i = 0; i < sounds::kBankSize; ++i) {
    auto* source = sfx->addComponent<vt::AudioSource>(bank[static_cast<size_t>(i)]);
    source->loop = kSlots[i].loop;
    source->volume = kSlots[i].volume;
  }
  auto* sound = sfx->addComponent<game::SoundEffects>();
  // The set lives as long as the sound component does and waits for its workers when it goes with the world.
  sound->clipWhenReady = [sounds, wait](int i) { return sounds->music(i, wait); };
  sfx->addComponent<game::dataStore>();
  sfx->addComponent<game::uniControllerInput>();
  world.endBuild();
  if (!wait) sound->startRoutine("installBank", installBank(sound, sounds));
  return sfx;
}

}  // namespace content
