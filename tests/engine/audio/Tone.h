#pragma once
// Helpers for audio tests: a plain sine clip and a frequency measure by zero crossings.
#include <cmath>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace vt::test {

inline AudioClipPtr sineClip(float hz, float seconds, int rate = 44100, const char* name = "sine") {
  std::vector<float> s(static_cast<size_t>(seconds * static_cast<float>(rate)));
  for (size_t i = 0; i < s.size(); ++i) s[i] = 0.5f * std::sin(6.2831853f * hz * static_cast<float>(i) / static_cast<float>(rate));
  return AudioClip::fromFloat(name, s, 1, rate);
}

/// Frequency of channel 0 between two times, from rising zero crossings (interpolated between samples).
inline double zeroCrossingHz(const AudioClip& c, double from, double to) {
  const auto& s = c.samples();
  size_t ch = static_cast<size_t>(c.channels());
  size_t a = static_cast<size_t>(from * c.sampleRate()), b = std::min(c.frames(), static_cast<size_t>(to * c.sampleRate()));
  double first = -1, last = -1;
  int crossings = 0;
  for (size_t i = a; i + 1 < b; ++i) {
    double x0 = s[i * ch], x1 = s[(i + 1) * ch];
    if (x0 < 0 && x1 >= 0) {
      double t = static_cast<double>(i) + (-x0) / (x1 - x0);
      if (first < 0) first = t;
      else ++crossings;
      last = t;
    }
  }
  return crossings > 0 ? crossings * c.sampleRate() / (last - first) : 0.0;
}

}  // namespace vt::test
