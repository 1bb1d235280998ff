#pragma once
// AudioSource: plays a clip from an object. Its playback clock runs on game time, so is-playing and time read
// the same with or without an audio device. An object's sources keep the order they were added in.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace vt {

class AudioSource : public Component {
 public:
  AudioSource() = default;
  explicit AudioSource(AudioClipPtr c) : clip_(std::move(c)) {}
  /// Copies the settings and the clip; the copy starts stopped (and plays on awake if asked).
  AudioSource(const AudioSource& o);

  /// Puts a clip on the source; a playing source stops.
  void setClip(AudioClipPtr c);
  /// The clip on the source (null when none).
  const AudioClipPtr& clip() const { return clip_; }

  /// Starts the clip from the beginning (or from the time set while stopped); restarts a playing one.
  void play();
  /// Stops and rewinds.
  void stop();
  /// Holds the clip where it is.
  void pause();
  /// Goes on from where pause() held it.
  void unPause();
  /// Same as unPause().
  void resume() { unPause(); }
  /// True while the clip sounds (false when paused or stopped).
  bool isPlaying() const { return state_ == State::Playing; }
  /// True while pause() holds the clip.
  bool isPaused() const { return state_ == State::Paused; }
  /// Playback position in seconds.
  float time() const { return static_cast<float>(position_); }
  /// Moves the playback position (seconds, clamped to the clip).
  void setTime(float seconds);

  bool loop = false;
  /// Gain, 0-1.
  float volume = 1;
  /// Speed and pitch factor (0.01-4).
  float pitch = 1;
  bool mute = false;
  /// Starts playing when the object first becomes active.
  bool playOnAwake = false;
  /// 0: heard the same everywhere (music, ambience, interface); 1: placed at the object, fading with distance.
  float spatialBlend = 0;
  /// Distance in metres within which a placed source is heard at full volume.
  float minDistance = 1;
  /// Distance in metres beyond which it grows no quieter.
  float maxDistance = 500;

  void awake() override;
  void onEnable() override;
  void onDisable() override;

 private:
  friend class AudioSystem;
  enum class State { Stopped, Playing, Paused };
  // Advances the clock by `dt` seconds of game time; a clip that ends stops, a looping one wraps.
  void advance(float dt);
  // True once since the last call when play() or setTime() asked for a fresh start of the output.
  bool takeRestart();
  unsigned voice = 0;      // the output's source id, 0 for none
  uint64_t voiceClip = 0;  // id of the clip bound to the voice
  int voiceState = 0;      // 0 stopped, 1 playing, 2 paused, as last told to the output
  AudioClipPtr clip_;
  State state_ = State::Stopped;
  double position_ = 0;
  bool restart_ = false;
};

}  // namespace vt
