#pragma once
// The game's one audio component, on the persistent services object "SFX": a bank of effect sources indexed by
// number that other components play and stop directly, and background music that walks a per-level playlist of six
// clips on the bank's music source. It also owns the two user switches, music and effects.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace vt {
class Object;
}

namespace game {

class SoundEffects : public vt::Component {
 public:
  /// Indices into `sfx`.
  enum Bank : int {
    earthAmbience = 0,
    typingTick = 2,
    thrust = 3,
    thrustRelease = 4,
    firstKnock = 5,
    knockEnd = 11,  // knocks are 5 .. 10: Random::range(firstKnock, knockEnd)
    satelliteDamage = 12,
    missionChime = 13,
    musicSource = 14,
  };

  SoundEffects();

  /// The registered services object (empty before one registers).
  static vt::Ref<vt::Object> SFX;

  /// Every audio source of the services object in its order there; indexed by `Bank`.
  std::vector<vt::Ref<vt::AudioSource>> sfx;
  /// The six music clips, set by the scene's builder.
  vt::AudioClipPtr music1, music2, music3, music4, music5, music6;
  /// `music1` ... `music6` in that order, from the first frame on.
  std::array<vt::AudioClipPtr, 6> aClips;
  /// Asked for music clip `index` (0-5) while its `aClips` entry is empty, e.g. while the clip still renders in the
  /// background: the clip once it is ready (then kept in `aClips`), nullptr while it is not. A clip that is not
  /// ready is retried in 1 s as a busy source is. Unset: an empty entry stays silent.
  std::function<vt::AudioClipPtr(int index)> clipWhenReady;
  /// Index into `aClips` of the clip to play next; carries over from level to level.
  int nextClip = 0;
  /// Music switch, read from the store once per run.
  bool allowMusic = true;
  /// Effects switch, read from the store once per run.
  bool allowSFX = true;
  /// Set when a clip starts; cleared only by `stopPlayingMusic`.
  bool musicPlaying = false;
  /// "earth", "iss" or "asteriod".
  std::string currentLevel;

  void awake() override;
  void start() override;
  void describe(vt::JsonLine& j) const override;

  /// Fills `sfx` with the audio sources of the services object, in their order.
  void init();
  /// Sets the level ("earth", "iss", "asteriod") and chooses its first clip.
  void setCurrentLevel(const std::string& level);
  /// Chooses the level's first clip: Earth one of 0-2 at random, the asteroid 4, any other level keeps its place.
  void setUpNextClip();
  /// Starts `aClips[nextClip]` on the music source, or retries in 1 s while it still sounds or the clip is not ready.
  void playMusic();
  /// Moves on to the playlist's next clip (0-3 in a loop; 4 and 5 in the asteroid level) unless music is off.
  void playNextClip();
  /// Stops the music, its playlist and a waiting retry.
  void stopPlayingMusic();
  /// Flips the music switch, stores and saves it, and stops the music or starts `aClips[nextClip]` afresh.
  void toggleMusic();
  /// Flips the effects switch, stores and saves it; off stops the ambience and the typing tick, on starts the ambience.
  void toggleSFX();

  /// The effect source at `index`, or nullptr when the bank has none there.
  vt::AudioSource* source(int index) const;
};

}  // namespace game
