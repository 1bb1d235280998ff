#include "content/services/Services.h"

#include <future>

#include "content/sounds/Sounds.h"
#include "engine/audio/AudioSource.h"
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

}  // namespace

vt::Object* buildServices(vt::World& world) {
  if (vt::Object* registered = game::SoundEffects::SFX.get(); registered && &registered->world() == &world)
    return registered;
  // The music renders on other threads meanwhile; the bank is built here.
  auto music = std::async(std::launch::async, sounds::music);
  const auto& bank = sounds::effectBank();
  world.beginBuild();
  vt::Object* sfx = world.createObject("SFX");
  for (int i = 0; i < sounds::kBankSize; ++i) {
    auto* source = sfx->addComponent<vt::AudioSource>(bank[static_cast<size_t>(i)]);
    source->loop = kSlots[i].loop;
    source->volume = kSlots[i].volume;
  }
  auto* sound = sfx->addComponent<game::SoundEffects>();
  const auto& clips = music.get();
  sound->music1 = clips[0];
  sound->music2 = clips[1];
  sound->music3 = clips[2];
  sound->music4 = clips[3];
  sound->music5 = clips[4];
  sound->music6 = clips[5];
  sfx->addComponent<game::dataStore>();
  sfx->addComponent<game::uniControllerInput>();
  world.endBuild();
  return sfx;
}

}  // namespace content
