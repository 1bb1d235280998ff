// Buffers: mixing, levels, fades and loops.
#include <algorithm>
#include <cmath>

#include "content/audio/Synth.h"

namespace content::synth {
namespace {
constexpr float kHalfPi = 1.57079632679f;

// Rounds to the nearest frame; a negative time counts as zero.
size_t framesOf(float seconds) { return static_cast<size_t>(std::max(0.0f, seconds) * kRate + 0.5f); }
}  // namespace

// Any channel count other than 2 gives mono.
Buffer silence(float seconds, int channels) {
  Buffer b;
  b.channels = channels == 2 ? 2 : 1;
  b.data.assign(framesOf(seconds) * static_cast<size_t>(b.channels), 0.0f);
  return b;
}

// Adds src into dst and lengthens dst when src runs past its end, so an empty buffer can collect
// sounds. Pan acts when a mono source goes into a stereo target; in the other cases it is ignored.
void mix(Buffer& dst, const Buffer& src, float atSeconds, float g, float pan) {
  size_t start = framesOf(atSeconds);
  size_t need = start + src.frames();
  if (dst.frames() < need) dst.data.resize(need * static_cast<size_t>(dst.channels), 0.0f);
  // Equal-power pan, scaled so the centre leaves the level alone: pan 0 gives 1 on both sides, pan
  // -1 gives 1.414 left and 0 right.
  float angle = (std::clamp(pan, -1.0f, 1.0f) + 1) * 0.5f * kHalfPi;
  float left = std::cos(angle) * 1.41421356f, right = std::sin(angle) * 1.41421356f;
  for (size_t f = 0; f < src.frames(); ++f) {
    size_t d = start + f;
    if (dst.channels == 1) {
      float v = src.channels == 1 ? src.at(f) : 0.5f * (src.at(f, 0) + src.at(f, 1));
      dst.at(d) += v * g;
    } else if (src.channels == 1) {
      dst.at(d, 0) += src.at(f) * g * left;
      dst.at(d, 1) += src.at(f) * g * right;
    } else {
      dst.at(d, 0) += src.at(f, 0) * g;
      dst.at(d, 1) += src.at(f, 1) * g;
    }
  }
}

Buffer stereo(const Buffer& mono, float pan) {
  Buffer out = silence(0, 2);
  mix(out, mono, 0, 1, pan);
  return out;
}

void gain(Buffer& b, float g) {
  for (float& v : b.data) v *= g;
}

// Near-silence is left as it is, since scaling it up would divide by almost nothing.
void normalize(Buffer& b, float peak) {
  float m = 0;
  for (float v : b.data) m = std::max(m, std::fabs(v));
  if (m > 1e-9f) gain(b, peak / m);
}

// Mean power over 50 ms windows, leaving out those more than 30 dB below the loudest. A tone
// followed by a long silence therefore reads about the same as the tone alone. Silence and an
// empty buffer return -120.
float loudnessDb(const Buffer& b) {
  const size_t window = static_cast<size_t>(kRate / 20) * static_cast<size_t>(b.channels);
  std::vector<double> power;
  for (size_t start = 0; start < b.data.size(); start += window) {
    const size_t end = std::min(b.data.size(), start + window);
    double sum = 0;
    for (size_t i = start; i < end; ++i) sum += static_cast<double>(b.data[i]) * b.data[i];
    power.push_back(sum / static_cast<double>(end - start));
  }
  const double loudest = power.empty() ? 0 : *std::max_element(power.begin(), power.end());
  if (loudest <= 1e-12) return -120;
  double sum = 0;
  int counted = 0;
  for (double p : power)
    if (p >= loudest * 1e-3) {
      sum += p;
      ++counted;
    }
  return static_cast<float>(10 * std::log10(sum / counted));
}

// The gain is an amplitude, hence 20 and not 10: 6 dB up is about 2. The peak limit wins over the
// target: with a loudest sample of 0.8 and a peak of 0.9, that 2 drops to 1.125 and the sound
// stays quieter than asked.
void matchLoudness(Buffer& b, float db, float peak) {
  const float now = loudnessDb(b);
  if (now <= -120) return;
  float g = std::pow(10.0f, (db - now) / 20);
  float loudest = 0;
  for (float s : b.data) loudest = std::max(loudest, std::fabs(s));
  if (loudest * g > peak) g = peak / loudest;
  gain(b, g);
}

// The first frame becomes exactly 0. With n at 0 the loop does not run, so nothing divides by it.
void fadeIn(Buffer& b, float seconds) {
  size_t n = std::min(framesOf(seconds), b.frames());
  for (size_t f = 0; f < n; ++f)
    for (int c = 0; c < b.channels; ++c) b.at(f, c) *= static_cast<float>(f) / static_cast<float>(n);
}

void fadeOut(Buffer& b, float seconds) {
  size_t total = b.frames();
  size_t n = std::min(framesOf(seconds), total);
  for (size_t i = 0; i < n; ++i)
    for (int c = 0; c < b.channels; ++c) b.at(total - 1 - i, c) *= static_cast<float>(i) / static_cast<float>(n);
}

// Dividing by tanh(1.2) maps 1 to 1. Quiet samples gain about 1.44 times, and input far above 1
// levels off near 1.2.
void softClip(Buffer& b) {
  for (float& v : b.data) v = std::tanh(v * 1.2f) / std::tanh(1.2f);
}

vt::AudioClipPtr toClip(const Buffer& b, const std::string& name) {
  return vt::AudioClip::fromFloat(name, b.data, b.channels, kRate);
}

// What rings past the loop's end is added to its start: of a 5 s render in a 4 s loop, the last
// second lands on the first. The minimum of one frame keeps the modulo valid.
Buffer wrapLoop(const Buffer& rendered, float loopSeconds) {
  size_t loop = std::max<size_t>(1, framesOf(loopSeconds));
  Buffer out = silence(0, rendered.channels);
  out.data.assign(loop * static_cast<size_t>(out.channels), 0.0f);
  for (size_t f = 0; f < rendered.frames(); ++f)
    for (int c = 0; c < out.channels; ++c) out.at(f % loop, c) += rendered.at(f, c);
  return out;
}

// The result is shorter by the fade: 10 s with a 1 s fade gives 9 s. Its start begins as the sound
// that followed the cut, so the wrap continues without a step.
Buffer crossfadeLoop(const Buffer& b, float fadeSeconds) {
  size_t fade = std::min(framesOf(fadeSeconds), b.frames() / 2);
  size_t loop = b.frames() - fade;
  Buffer out = silence(0, b.channels);
  out.data.assign(b.data.begin(), b.data.begin() + static_cast<long>(loop * static_cast<size_t>(b.channels)));
  // Equal power: the two ends are unrelated sound, so their powers add.
  for (size_t f = 0; f < fade; ++f) {
    float x = (static_cast<float>(f) + 0.5f) / static_cast<float>(fade) * kHalfPi;
    for (int c = 0; c < b.channels; ++c) out.at(f, c) = b.at(f, c) * std::sin(x) + b.at(loop + f, c) * std::cos(x);
  }
  return out;
}

}  // namespace content::synth
