/*
 * Builds clips of 16-bit samples. Float input is converted and passed on to fromInt16, which makes
 * the channel count, sample count and rate valid before constructing; the constructor itself
 * checks nothing.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/audio/Wav.h"

namespace vt {
namespace {
// Incremented before use, so ids start at 1; atomic, so clips made on different threads still get
// different ids.
std::atomic<uint64_t> g_clipIds{0};
}

AudioClip::AudioClip(std::string name, std::vector<int16_t> samples, int channels, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), channels_(channels), sampleRate_(sampleRate), id_(++g_clipIds) {}

std::shared_ptr<AudioClip> AudioClip::fromFloat(std::string name, const std::vector<float>& samples, int channels,
                                                int sampleRate) {
  std::vector<int16_t> pcm(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) {
    // NaN and infinities become silence. Then 1.0 maps to 32767, -1.0 to -32767 and 0.5 to 16384.
    float v = std::isfinite(samples[i]) ? std::clamp(samples[i], -1.0f, 1.0f) : 0.0f;
    pcm[i] = static_cast<int16_t>(std::lround(v * 32767.0f));
  }
  return fromInt16(std::move(name), std::move(pcm), channels, sampleRate);
}

std::shared_ptr<AudioClip> AudioClip::fromInt16(std::string name, std::vector<int16_t> samples, int channels,
                                                int sampleRate) {
  channels = std::clamp(channels, 1, 2);
  // Drops a half frame: 5 stereo samples become 4, or 2 frames.
  if (samples.size() % static_cast<size_t>(channels)) samples.pop_back();
  return std::make_shared<AudioClip>(std::move(name), std::move(samples), channels, std::max(sampleRate, 1));
}

std::shared_ptr<AudioClip> AudioClip::loadWav(const std::string& path) { return readWavFile(path); }

}  // namespace vt
