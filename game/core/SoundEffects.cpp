#include "game/core/SoundEffects.h"

#include "engine/automation/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/storage/Prefs.h"
#include "game/core/storedKeys.h"
#include "game/core/storedValue.h"

namespace game {

vt::Ref<vt::Object> SoundEffects::SFX;

namespace {
constexpr const char* kPlayMusic = "playMusic";
constexpr const char* kPlayNextClip = "playNextClip";
constexpr float kRetrySeconds = 1.0f;

/// A stored switch: on only for "yes"; any text but "yes" and "no" is logged and counts as off.
void readSwitch(std::string_view key, bool& on) {
  if (!storedAs(key, vt::StoreKind::Text)) return;
  const std::string& value = vt::Prefs::getString(key);
  if (value != storedKeys::yes && value != storedKeys::no)
    vt::logf("stored \"{}\" is \"{}\", neither \"yes\" nor \"no\"; taken as off", key, value);
  on = value == storedKeys::yes;
}

}  // namespace

SoundEffects::SoundEffects() {
  defineOperation(kPlayMusic, &SoundEffects::playMusic);
  defineOperation(kPlayNextClip, &SoundEffects::playNextClip);
}

void SoundEffects::awake() {
  vt::Object* self = object();
  if (SFX && SFX.get() != self && &SFX->world() == &world()) {
    // One services object holds the switches, the playlist and its schedule; a second one would split them.
    // The newcomer goes and the registered one stays in charge.
    vt::logf("a services object is already registered; removing the second one \"{}\"", self->name());
    world().destroyNow(self);
    return;
  }
  world().markPersistent(self);
  SFX = self;
  // The bank is usable from the first frame, also in a run that starts straight in a level.
  init();
}

void SoundEffects::start() {
  aClips = {music1, music2, music3, music4, music5, music6};
  nextClip = 0;
  musicPlaying = false;
  allowMusic = allowSFX = true;
  readSwitch(storedKeys::sfx, allowSFX);
  readSwitch(storedKeys::music, allowMusic);
}

void SoundEffects::describe(vt::JsonLine& j) const {
  j.add("currentLevel", currentLevel).add("nextClip", nextClip).add("musicPlaying", musicPlaying);
  j.add("allowMusic", allowMusic).add("allowSFX", allowSFX);
}

void SoundEffects::init() {
  sfx.clear();
  for (vt::AudioSource* s : object()->getComponents<vt::AudioSource>()) sfx.emplace_back(s);
}

vt::AudioSource* SoundEffects::source(int index) const {
  if (index < 0 || index >= static_cast<int>(sfx.size())) return nullptr;
  return sfx[static_cast<size_t>(index)].get();
}

void SoundEffects::setCurrentLevel(const std::string& level) {
  currentLevel = level;
  setUpNextClip();
}

void SoundEffects::setUpNextClip() {
  if (currentLevel == "earth") {
    nextClip = vt::Random::range(0, 3);
  } else if (currentLevel == "asteriod") {
    nextClip = 4;
  }
  // Any other level keeps the playlist where the previous level left it.
}

void SoundEffects::playMusic() {
  vt::AudioSource* music = source(musicSource);
  if (!music) {
    vt::logf("no music source at index {} on \"{}\"; music stays silent", static_cast<int>(musicSource),
             object()->name());
    return;
  }
  if (music->isPlaying()) {
    vt::Log::line("last clip still playing - will try next track in 1 second");
    call(kPlayMusic, kRetrySeconds);
    return;
  }
  auto& clip = aClips[static_cast<size_t>(nextClip)];
  if (!clip && clipWhenReady) {
    clip = clipWhenReady(nextClip);
    if (!clip) {
      vt::logf("music clip {} is not ready yet - will try again in 1 second", nextClip);
      call(kPlayMusic, kRetrySeconds);
      return;
    }
  }
  if (!clip) {
    vt::logf("music clip {} is not set on \"{}\"; music stays silent", nextClip, object()->name());
    return;
  }
  musicPlaying = true;
  music->setClip(clip);
  music->play();
  call(kPlayNextClip, clip->length());
}

void SoundEffects::playNextClip() {
  if (!allowMusic) return;
  ++nextClip;
  if (currentLevel == "asteriod") {
    if (nextClip > 5) nextClip = 4;
  } else if (nextClip > 3) {
    nextClip = 0;
  }
  playMusic();
}

void SoundEffects::stopPlayingMusic() {
  if (vt::AudioSource* music = source(musicSource)) music->stop();
  musicPlaying = false;
  cancel(kPlayNextClip);
  // A retry still waiting for the source would start the music again after it was stopped, e.g. in the opening
  // screen after leaving a level.
  cancel(kPlayMusic);
}

void SoundEffects::toggleMusic() {
  if (allowMusic) {
    allowMusic = false;
    vt::Prefs::setString(storedKeys::music, storedKeys::no);
    if (vt::AudioSource* music = source(musicSource)) music->stop();
    cancel(kPlayNextClip);
    cancel(kPlayMusic);
    vt::Log::line("music off");
  } else {
    allowMusic = true;
    vt::Prefs::setString(storedKeys::music, storedKeys::yes);
    playMusic();
    vt::Log::line("music on");
  }
  vt::Prefs::save();
}

void SoundEffects::toggleSFX() {
  if (allowSFX) {
    allowSFX = false;
    vt::Prefs::setString(storedKeys::sfx, storedKeys::no);
    for (int i : {static_cast<int>(earthAmbience), static_cast<int>(typingTick)})
      if (vt::AudioSource* s = source(i)) s->stop();
    vt::Log::line("SFX off");
  } else {
    vt::Prefs::setString(storedKeys::sfx, storedKeys::yes);
    allowSFX = true;
    if (vt::AudioSource* s = source(earthAmbience)) s->play();
    vt::Log::line("SFX on");
  }
  vt::Prefs::save();
}

}  // namespace game
