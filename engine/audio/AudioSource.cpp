/*
 * Keeps the playback state of one source: its clip, a position in seconds, and whether it is
 * stopped, playing or paused. The controls only change these fields and a restart flag.
 * AudioSystem reads them each frame, collects the flag through takeRestart(), then calls advance()
 * to move the clock. onEnable() registers the source there, and onDisable() stops it and takes it
 * out.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

namespace vt {
namespace {
// Slack when deciding a clip has ended, so a call scheduled for the clip's length finds it stopped.
constexpr double kEndSlack = 1e-4;
}  // namespace

AudioSource::AudioSource(const AudioSource& o)
    : Component(o), loop(o.loop), volume(o.volume), pitch(o.pitch), mute(o.mute), playOnAwake(o.playOnAwake),
      spatialBlend(o.spatialBlend), minDistance(o.minDistance), maxDistance(o.maxDistance), clip_(o.clip_) {}

void AudioSource::setClip(AudioClipPtr c) {
  if (c == clip_) return;
  stop();
  clip_ = std::move(c);
}

void AudioSource::play() {
  if (!clip_) return;
  // A stopped source keeps its position, which is how setTime() before play() picks the starting
  // point.
  if (state_ != State::Stopped) position_ = 0;
  state_ = State::Playing;
  restart_ = true;
}

void AudioSource::stop() {
  state_ = State::Stopped;
  position_ = 0;
}

void AudioSource::pause() {
  if (state_ == State::Playing) state_ = State::Paused;
}

void AudioSource::unPause() {
  if (state_ == State::Paused) state_ = State::Playing;
}

void AudioSource::setTime(float seconds) {
  double len = clip_ ? clip_->length() : 0.0;
  position_ = std::clamp(static_cast<double>(seconds), 0.0, len);
  if (state_ != State::Stopped) restart_ = true;
}

bool AudioSource::takeRestart() {
  bool r = restart_;
  restart_ = false;
  return r;
}

void AudioSource::advance(float dt) {
  if (state_ != State::Playing || !clip_) return;
  double len = clip_->length();
  position_ += static_cast<double>(dt) * std::clamp(pitch, 0.01f, 4.0f);
  if (position_ < len - kEndSlack) return;
  if (loop && len > 0) {
    // Keeps the overshoot: a 2 s clip that reaches 2.01 goes on from 0.01. A remainder within the
    // slack of the end becomes 0.
    position_ = std::fmod(position_, len);
    if (position_ > len - kEndSlack) position_ = 0;
  } else {
    stop();
  }
}

void AudioSource::awake() {
  if (playOnAwake) play();
}

void AudioSource::onEnable() { world().ensureSystem<AudioSystem>().add(this); }

void AudioSource::onDisable() {
  stop();
  if (auto* s = world().system<AudioSystem>()) s->remove(this);
}

}  // namespace vt
