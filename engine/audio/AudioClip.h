#pragma once
// Audio clips: 16-bit PCM, mono or stereo, at any sample rate; from samples in memory or WAV files.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vt {

class AudioClip {
 public:
  /// A clip from float samples in [-1, 1] (interleaved when stereo); values outside are clipped.
  static std::shared_ptr<AudioClip> fromFloat(std::string name, const std::vector<float>& samples, int channels,
                                              int sampleRate);
  /// A clip from 16-bit samples (interleaved when stereo).
  static std::shared_ptr<AudioClip> fromInt16(std::string name, std::vector<int16_t> samples, int channels,
                                              int sampleRate);
  /// Reads a WAV file (PCM 8/16/24/32-bit or 32-bit float, mono or stereo); logs what is wrong and returns
  /// nullptr for a missing or malformed file.
  static std::shared_ptr<AudioClip> loadWav(const std::string& path);

  /// The clip's name, used in log lines.
  const std::string& name() const { return name_; }
  /// 1 for mono, 2 for stereo.
  int channels() const { return channels_; }
  /// Samples per second per channel.
  int sampleRate() const { return sampleRate_; }
  /// Sample frames (one sample per channel each).
  size_t frames() const { return channels_ > 0 ? samples_.size() / static_cast<size_t>(channels_) : 0; }
  /// Length in seconds.
  float length() const { return sampleRate_ > 0 ? static_cast<float>(frames()) / static_cast<float>(sampleRate_) : 0.0f; }
  /// Interleaved 16-bit samples.
  const std::vector<int16_t>& samples() const { return samples_; }
  /// Unique within a run; the audio output keys its buffers by it.
  uint64_t id() const { return id_; }

  AudioClip(std::string name, std::vector<int16_t> samples, int channels, int sampleRate);

 private:
  std::string name_;
  std::vector<int16_t> samples_;
  int channels_;
  int sampleRate_;
  uint64_t id_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace vt
