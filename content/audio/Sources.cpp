// Sound sources: envelopes, oscillators and noise.
#include <algorithm>
#include <cmath>

#include "content/audio/Synth.h"

namespace content::synth {
namespace {
constexpr double kTwoPi = 6.283185307179586;

// Removes the step of a saw or square at its discontinuity (polyBLEP), so high notes do not alias.
double blep(double phase, double inc) {
  if (phase < inc) {
    double t = phase / inc;
    return t + t - t * t - 1.0;
  }
  if (phase > 1.0 - inc) {
    double t = (phase - 1.0) / inc;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

double waveAt(Wave w, double phase, double inc) {
  switch (w) {
    case Wave::Sine: return std::sin(kTwoPi * phase);
    case Wave::Triangle: return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
    case Wave::Saw: return 2.0 * phase - 1.0 - blep(phase, inc);
    case Wave::Square: {
      double v = phase < 0.5 ? 1.0 : -1.0;
      v += blep(phase, inc);
      double p2 = phase + 0.5 >= 1.0 ? phase - 0.5 : phase + 0.5;
      return v - blep(p2, inc);
    }
  }
  return 0.0;
}

// Small, seedable and the same on every machine.
struct Rng {
  uint32_t s;
  explicit Rng(uint32_t seed) : s(seed ? seed : 0x9E3779B9u) {}
  float next() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return static_cast<float>(s) / 2147483648.0f - 1.0f;
  }
};

}  // namespace

float Envelope::level(float t, float heldFor) const {
  auto shape = [this](float x) { return std::pow(std::clamp(x, 0.0f, 1.0f), curve); };
  auto sounding = [&](float x) {
    if (x < 0) return 0.0f;
    if (x < attack) return x / attack;
    if (decay <= 0 || x >= attack + decay) return sustain;
    float fall = shape(1.0f - (x - attack) / decay);
    return sustain + (1.0f - sustain) * fall;
  };
  if (t < heldFor) return sounding(t);
  return sounding(heldFor) * shape(1.0f - (t - heldFor) / releaseSeconds());
}

Buffer tone(const Tone& t, float seconds) {
  Buffer b = silence(seconds + t.envelope.releaseSeconds(), 1);
  const size_t n = b.frames();
  const int voices = std::max(1, t.voices);
  std::vector<float> partials = t.partials;
  if (partials.empty() || t.wave != Wave::Sine) partials = {1.0f};
  float partialSum = 0;
  for (float p : partials) partialSum += std::fabs(p);
  std::vector<double> phases(static_cast<size_t>(voices) * partials.size(), 0.0);
  for (size_t i = 0; i < phases.size(); ++i) phases[i] = static_cast<double>(i % 7) / 7.0;  // unison copies not in step
  const double dt = 1.0 / kRate;
  for (size_t f = 0; f < n; ++f) {
    float time = static_cast<float>(f * dt);
    float freq = t.frequency;
    if (t.glideTo > 0 && t.glideTime > 0)
      freq = t.frequency * std::pow(t.glideTo / t.frequency, std::min(time / t.glideTime, 1.0f));
    if (t.vibratoRate > 0 && t.vibratoDepth > 0) {
      float fadeInAmount = t.vibratoDelay > 0 ? std::clamp((time - t.vibratoDelay) / t.vibratoDelay, 0.0f, 1.0f) : 1.0f;
      freq *= std::pow(2.0f, t.vibratoDepth * fadeInAmount * std::sin(static_cast<float>(kTwoPi) * t.vibratoRate * time) / 12.0f);
    }
    double v = 0;
    for (int u = 0; u < voices; ++u) {
      float cents = voices > 1 ? t.detune * (static_cast<float>(u) / static_cast<float>(voices - 1) - 0.5f) : 0.0f;
      double uf = freq * std::pow(2.0, cents / 1200.0);
      for (size_t p = 0; p < partials.size(); ++p) {
        double k = static_cast<double>(p + 1);
        double pf = uf * k * (1.0 + t.inharmonic * (k - 1.0));
        if (pf >= kRate * 0.5) continue;
        double& ph = phases[static_cast<size_t>(u) * partials.size() + p];
        double inc = pf * dt;
        v += partials[p] * waveAt(t.wave, ph, inc);
        ph += inc;
        ph -= std::floor(ph);
      }
    }
    v /= voices * partialSum;
    float amp = t.envelope.level(time, seconds) * t.gain;
    if (t.tremoloRate > 0) amp *= 1.0f - t.tremoloDepth * 0.5f * (1.0f - std::cos(static_cast<float>(kTwoPi) * t.tremoloRate * time));
    b.at(f) = static_cast<float>(v) * amp;
  }
  if (t.brightness > 0) filter(b, Filter::LowPass, t.brightness);
  return b;
}

Buffer noise(const Noise& nz, float seconds) {
  Buffer b = silence(seconds + nz.envelope.releaseSeconds(), 1);
  Rng rng(nz.seed);
  float p0 = 0, p1 = 0, p2 = 0, p3 = 0, p4 = 0, p5 = 0, p6 = 0, brown = 0;
  for (size_t f = 0; f < b.frames(); ++f) {
    float w = rng.next();
    float v = w;
    if (nz.color == NoiseColor::Pink) {
      // A sum of leaky integrators gives a -3 dB per octave slope across the audible band.
      p0 = 0.99886f * p0 + w * 0.0555179f;
      p1 = 0.99332f * p1 + w * 0.0750759f;
      p2 = 0.96900f * p2 + w * 0.1538520f;
      p3 = 0.86650f * p3 + w * 0.3104856f;
      p4 = 0.55000f * p4 + w * 0.5329522f;
      p5 = -0.7616f * p5 - w * 0.0168980f;
      v = (p0 + p1 + p2 + p3 + p4 + p5 + p6 + w * 0.5362f) * 0.11f;
      p6 = w * 0.115926f;
    } else if (nz.color == NoiseColor::Brown) {
      brown = (brown + 0.02f * w) / 1.02f;
      v = brown * 3.5f;
    }
    b.at(f) = v;
  }
  if (nz.filter != Filter::None) filter(b, nz.filter, nz.cutoff, nz.resonance, nz.cutoffEnd);
  for (size_t f = 0; f < b.frames(); ++f) b.at(f) *= nz.envelope.level(static_cast<float>(f) / kRate, seconds) * nz.gain;
  return b;
}

}  // namespace content::synth
