#pragma once
// The game's one audio component, on the persistent services object "SFX": a bank of effect sources indexed by
// number that other components play and stop directly, and background music that walks a per-level playlist of six
// clips on the bank's music source. It also owns the two user switches, music and effects.
#include <array>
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

  std::vector<vt::Ref<vt::AudioSource>> sfx;
  vt::AudioClipPtr music1, music2, music3, music4, music5, music6;
  std::array<vt::AudioClipPtr, 6> aClips;
  int nextClip = 0;
  bool allowMusic = true;
  bool allowSFX = true;
  bool musicPlaying = false;
  std::string currentLevel;

  void awake() override;
  void start() override;
  void describe(vt::JsonLine& j) const override;

  /// Fills `sfx` with the audio sources of the services object, in their order.
  void init();
  /// Sets the level ("earth", "iss", "asteriod") and chooses its first clip.
  void setCurrentLevel(const std::string& level);
  void setUpNextClip();
  /// Starts `aClips[nextClip]` on the music source, or retries in 1 s while it still sounds.
  void playMusic();
  void playNextClip();
  void stopPlayingMusic();
  void toggleMusic();
  void toggleSFX();

  /// The effect source at `index`, or nullptr when the bank has none there.
  vt::AudioSource* source(int index) const;
};

}  // namespace game
