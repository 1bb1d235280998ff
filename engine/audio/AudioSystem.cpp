/*
 * Turns the state of the registered sources into OpenAL calls once a frame. endFrame() opens a
 * default output if open() has not run, syncs each source's voice, places the listener, renders
 * any recording and only then advances the source clocks, so a sound starts at the position play()
 * left. The clocks run on even with no output. Voices belong to the output that made them, so they
 * are dropped before out_ is replaced.
 */
#include "engine/audio/AudioSystem.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace vt {
namespace {

template <class T>
void eraseFrom(std::vector<T*>& v, const Component* p) {
  v.erase(std::remove(v.begin(), v.end(), p), v.end());
}

// The final 0 given to setenv leaves a driver already chosen in the environment as it is.
std::unique_ptr<AudioOutput> quietLoopback(int rate) {
  // Loopback mixing needs no sound server; keep OpenAL from probing one when it first starts. Only here: a run
  // that opens a real device must see the real backends.
  setenv("ALSOFT_DRIVERS", "null", 0);
  std::string why;
  auto out = AudioOutput::openLoopback(rate, why);
  if (!out) logf("audio: {}; sounds keep their timing but nothing is mixed", why);
  return out;
}

}  // namespace

AudioSystem::AudioSystem(World& w) : world_(w) {}

void AudioSystem::ensureOutput() {
  if (opened_) return;
  // Set before the attempt, so an output that fails to open is not tried again every frame.
  opened_ = true;
  out_ = quietLoopback(48000);
}

AudioSystem::~AudioSystem() {
  // Both steps need out_ alive: the closing log line takes the sample rate from it, and the voices
  // are deleted through it.
  closeRecording();
  dropVoices();
}

void AudioSystem::dropVoices() {
  for (AudioSource* s : sources_) {
    if (out_) out_->deleteVoice(s->voice);
    s->voice = 0;
    s->voiceClip = 0;
    s->voiceState = 0;
  }
}

bool AudioSystem::open(const AudioSettings& s) {
  // Keeps ensureOutput() from replacing this choice later, Output::None included.
  opened_ = true;
  closeRecording();
  dropVoices();
  out_.reset();
  voicesExhausted_ = false;
  if (s.output == AudioSettings::Output::None) return true;
  // A record path takes precedence over Output::Device: the mix is then rendered through loopback
  // and no device is opened.
  if (!s.recordPath.empty()) {
    setenv("ALSOFT_DRIVERS", "null", 0);
    std::string why;
    out_ = AudioOutput::openLoopback(s.sampleRate, why);
    if (!out_) {
      logf("audio: cannot record to {}: {}; playing silently", s.recordPath, why);
      return false;
    }
    if (!recording_.open(s.recordPath, 2, s.sampleRate)) {
      logf("audio: cannot write the recording {}; playing silently", s.recordPath);
      return false;
    }
    recordedFrames_ = 0;
    pendingFrames_ = 0;
    logf("audio: recording the mix to {} ({} Hz stereo)", s.recordPath, s.sampleRate);
    return true;
  }
  if (s.output == AudioSettings::Output::Device) {
    std::string why;
    out_ = AudioOutput::openDevice(s.device, why);
    if (out_) return true;
    std::string known;
    for (const auto& n : AudioOutput::deviceNames()) known += (known.empty() ? "" : ", ") + ("\"" + n + "\"");
    logf("audio: {} (devices: {}); playing silently", why, known.empty() ? "none" : known);
    out_ = quietLoopback(s.sampleRate);
    return false;
  }
  out_ = quietLoopback(s.sampleRate);
  return out_ != nullptr;
}

void AudioSystem::closeRecording() {
  if (!recording_.isOpen()) return;
  logf("audio: recorded {:.2f} s to {}", recordedSeconds(), recording_.path());
  recording_.close();
}

double AudioSystem::recordedSeconds() const {
  return out_ ? static_cast<double>(recordedFrames_) / out_->sampleRate() : 0.0;
}

void AudioSystem::add(AudioSource* s) {
  // A source listed twice would have its clock advanced twice a frame.
  if (std::find(sources_.begin(), sources_.end(), s) == sources_.end()) sources_.push_back(s);
}

void AudioSystem::remove(AudioSource* s) {
  if (out_) out_->deleteVoice(s->voice);
  s->voice = 0;
  s->voiceClip = 0;
  s->voiceState = 0;
  eraseFrom(sources_, s);
}

void AudioSystem::add(AudioListener* l) {
  if (std::find(listeners_.begin(), listeners_.end(), l) == listeners_.end()) listeners_.push_back(l);
}

void AudioSystem::remove(AudioListener* l) { eraseFrom(listeners_, l); }

void AudioSystem::componentDestroyed(Component& c) {
  if (auto* s = dynamic_cast<AudioSource*>(&c)) remove(s);
  eraseFrom(listeners_, &c);
}

void AudioSystem::sceneLoaded() {
  if (out_) out_->releaseUnusedBuffers();
}

void AudioSystem::sync(AudioSource& s) {
  // Taken before the early returns, so a request made while nothing can sound does not linger into
  // a later frame.
  bool restart = s.takeRestart();
  int want = s.isPlaying() ? 1 : (s.isPaused() ? 2 : 0);
  if (!out_ || !s.clip()) return;
  if (!s.voice) {
    // Only a playing source is given a voice. It then keeps it through pauses and stops, until it
    // is removed or the output changes.
    if (want != 1) return;
    s.voice = out_->newVoice();
    if (!s.voice) {
      if (!voicesExhausted_) logf("audio: OpenAL has no more sources; \"{}\" plays silently", s.object()->name());
      voicesExhausted_ = true;
      return;
    }
  }
  ALuint v = s.voice;
  alSourcef(v, AL_GAIN, s.mute ? 0.0f : std::clamp(s.volume, 0.0f, 1.0f));
  alSourcef(v, AL_PITCH, std::clamp(s.pitch, 0.01f, 4.0f));
  alSourcei(v, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
  // The blend acts as a switch: below 0.5 the source sits on the listener, from 0.5 up it is
  // placed in the world. z is negated for OpenAL's right-handed axes.
  if (s.spatialBlend >= 0.5f) {
    Vec3 p = s.object()->position();
    alSourcei(v, AL_SOURCE_RELATIVE, AL_FALSE);
    alSource3f(v, AL_POSITION, p.x, p.y, -p.z);
    alSourcef(v, AL_REFERENCE_DISTANCE, std::max(s.minDistance, 0.01f));
    alSourcef(v, AL_MAX_DISTANCE, std::max(s.maxDistance, s.minDistance));
  } else {
    alSourcei(v, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(v, AL_POSITION, 0, 0, 0);
  }
  if (want == 1 && (restart || s.voiceState != 1 || s.voiceClip != s.clip()->id())) {
    // A new clip or a fresh start rebinds the buffer, which OpenAL allows only on a source that is
    // not playing or paused, hence the stop first. Resuming from a pause skips this block, and
    // alSourcePlay goes on from the held offset.
    if (s.voiceClip != s.clip()->id() || restart) {
      alSourceStop(v);
      alSourcei(v, AL_BUFFER, static_cast<ALint>(out_->buffer(s.clip())));
      s.voiceClip = s.clip()->id();
      alSourcef(v, AL_SEC_OFFSET, s.time());
    }
    alSourcePlay(v);
  } else if (want == 2 && s.voiceState == 1) {
    alSourcePause(v);
  } else if (want == 0 && s.voiceState != 0) {
    alSourceStop(v);
  }
  s.voiceState = want;
}

void AudioSystem::endFrame() {
  ensureOutput();
  if (out_) out_->makeCurrent();
  float dt = world_.timeState().deltaTime;
  for (AudioSource* s : sources_) sync(*s);
  // The first active listener in the order of adding wins; later ones are ignored.
  for (AudioListener* l : listeners_)
    if (l->isActiveAndEnabled()) {
      Object* o = l->object();
      if (out_) out_->setListener(o->position(), o->forward(), o->up());
      break;
    }
  if (out_ && recording_.isOpen()) {
    // Carries the fraction of a sample frame over, so the recording does not drift from game time.
    // At 44100 Hz and a dt of 1/64 s each frame adds 689.0625: 689 are rendered, and every
    // sixteenth time 690.
    pendingFrames_ += static_cast<double>(dt) * out_->sampleRate();
    int frames = static_cast<int>(std::floor(pendingFrames_));
    pendingFrames_ -= frames;
    if (frames > 0) {
      mix_.resize(static_cast<size_t>(frames) * 2);
      out_->render(mix_.data(), frames);
      recording_.write(mix_.data(), mix_.size());
      recordedFrames_ += static_cast<uint64_t>(frames);
    }
  }
  for (AudioSource* s : sources_) s->advance(dt);
}

}  // namespace vt
