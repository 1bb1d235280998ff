#pragma once
// The OpenAL side of the audio system: a device (or a loopback one that renders on request), its context,
// and the sources and buffers made in it.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"

namespace vt {

class AudioOutput {
 public:
  /// Opens the named device ("" the system's default). Null when there is none; `why` says what went wrong.
  static std::unique_ptr<AudioOutput> openDevice(const std::string& name, std::string& why);
  /// Opens a loopback device that mixes only when render() asks (headless runs, recording). Null on failure.
  static std::unique_ptr<AudioOutput> openLoopback(int sampleRate, std::string& why);
  /// Names of the playback devices OpenAL knows.
  static std::vector<std::string> deviceNames();
  ~AudioOutput();

  /// Makes this output's context the one AL calls go to (several worlds may each have one).
  void makeCurrent();
  /// True for a loopback device that mixes only on render().
  bool isLoopback() const { return loopback_; }
  /// Mixing rate, samples per second.
  int sampleRate() const { return rate_; }
  /// A new source id, or 0 when OpenAL has no more.
  unsigned newVoice();
  /// Frees a source id from newVoice().
  void deleteVoice(unsigned v);
  /// The buffer holding a clip's samples, made on first use.
  unsigned buffer(const AudioClipPtr& clip);
  /// Frees buffers of clips nobody holds any more.
  void releaseUnusedBuffers();
  /// Mixes `frames` stereo frames of 16-bit output into `out` (loopback only).
  void render(int16_t* out, int frames);
  /// Puts the listener at a pose in world metres (converted to OpenAL's right-handed axes).
  void setListener(const Vec3& position, const Vec3& forward, const Vec3& up);

 private:
  AudioOutput() = default;
  void* device_ = nullptr;   // ALCdevice*
  void* context_ = nullptr;  // ALCcontext*
  bool loopback_ = false;
  int rate_ = 48000;
  void* renderFn_ = nullptr;
  struct BufferEntry {
    unsigned id;
    std::weak_ptr<const AudioClip> clip;
  };
  std::unordered_map<uint64_t, BufferEntry> buffers_;
};

}  // namespace vt
