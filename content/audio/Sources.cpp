// Sound sources: envelopes, oscillators and noise.
#include <algorithm>
#include <cmath>

#include "content/audio/Synth.h"

namespace content::synth {
namespace {
constexpr double kTwoPi = 6.283185307179586;

// Removes the step of a saw or square at its discontinuity (polyBLEP), so high notes do not alias.
double blep(double phase, double inc) {
  // The correction reaches one sample to either side of the wrap, inc being the phase step per
  // sample. It runs from -1 at phase 0 back to 0, and from 0 up to 1 just before the wrap, so both
  // ends of a saw meet at 0.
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
    // A square jumps up at phase 0 and down at 0.5, so it takes two corrections of opposite sign,
    // the second read half a cycle away.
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
  // A zero state would stay zero through every shift and xor, so seed 0 is swapped for a fixed
  // constant.
  explicit Rng(uint32_t seed) : s(seed ? seed : 0x9E3779B9u) {}
  float next() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return static_cast<float>(s) / 2147483648.0f - 1.0f;
  }
};

}  // namespace

// The release starts from the level reached when the note ends, not from the sustain level, so a
// note let go during its attack falls without a jump: attack 0.1 held for 0.05 releases from 0.5.
float Envelope::level(float t, float heldFor) const {
  auto shape = [this](float x) { return std::pow(std::clamp(x, 0.0f, 1.0f), curve); };
  auto sounding = [&](float x) {
    if (x < 0) return 0.0f;
    // An attack of 0 never enters this branch, so there is no division by zero.
    if (x < attack) return x / attack;
    if (decay <= 0 || x >= attack + decay) return sustain;
    // With curve 2 and sustain 0.7, halfway through the decay the fall is 0.25 and the level
    // 0.775.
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
  // Only a sine is built up from partials; the other waves bring their own harmonics.
  if (partials.empty() || t.wave != Wave::Sine) partials = {1.0f};
  float partialSum = 0;
  for (float p : partials) partialSum += std::fabs(p);
  // Frequency ratio of every oscillator (unison copy x partial) to the note's frequency.
  std::vector<double> ratios, phases;
  std::vector<float> amps;
  for (int u = 0; u < voices; ++u) {
    // Copies are spread evenly around the note: three voices with a detune of 12 sit at -6, 0 and
    // +6 cents.
    double cents = voices > 1 ? t.detune * (static_cast<double>(u) / (voices - 1) - 0.5) : 0.0;
    for (size_t p = 0; p < partials.size(); ++p) {
      double k = static_cast<double>(p + 1);
      ratios.push_back(std::pow(2.0, cents / 1200.0) * k * (1.0 + t.inharmonic * (k - 1.0)));
      // The sizes of all amplitudes add up to 1, so more voices or partials do not raise the
      // possible peak.
      amps.push_back(partials[p] / (static_cast<float>(voices) * partialSum));
      phases.push_back(static_cast<double>(phases.size() % 7) / 7.0);  // unison copies not in step
    }
  }
  const double dt = 1.0 / kRate;
  // Pitch and loudness change slowly, so they are worked out once per block of samples and blended across it.
  constexpr size_t kBlock = 16;
  // The glide moves by equal ratios in equal times, so it sounds even: from 160 to 70 Hz it passes
  // about 106 halfway, then stays at 70 once glideTime is over.
  auto frequencyAt = [&t](float time) {
    float freq = t.frequency;
    if (t.glideTo > 0 && t.glideTime > 0)
      freq = t.frequency * std::pow(t.glideTo / t.frequency, std::min(time / t.glideTime, 1.0f));
    if (t.vibratoRate > 0 && t.vibratoDepth > 0) {
      // The vibrato waits for the delay and then takes as long again to reach full depth: a delay
      // of 0.3 s starts it at 0.3 and completes it at 0.6.
      float fadeInAmount = t.vibratoDelay > 0 ? std::clamp((time - t.vibratoDelay) / t.vibratoDelay, 0.0f, 1.0f) : 1.0f;
      freq *= std::exp2(t.vibratoDepth * fadeInAmount * std::sin(static_cast<float>(kTwoPi) * t.vibratoRate * time) / 12.0f);
    }
    return freq;
  };
  // Tremolo only lowers the level, swinging between 1 and 1 - tremoloDepth.
  auto ampAt = [&t, seconds](float time) {
    float amp = t.envelope.level(time, seconds) * t.gain;
    if (t.tremoloRate > 0)
      amp *= 1.0f - t.tremoloDepth * 0.5f * (1.0f - std::cos(static_cast<float>(kTwoPi) * t.tremoloRate * time));
    return amp;
  };
  for (size_t block = 0; block < n; block += kBlock) {
    // The end values are taken at the first sample of the next block, even past the end of the
    // buffer, so neighbouring ramps join without a step.
    float t0 = static_cast<float>(block * dt), t1 = static_cast<float>((block + kBlock) * dt);
    float f0 = frequencyAt(t0), f1 = frequencyAt(t1), a0 = ampAt(t0), a1 = ampAt(t1);
    size_t end = std::min(n, block + kBlock);
    for (size_t f = block; f < end; ++f) {
      float x = static_cast<float>(f - block) / kBlock;
      double freq = f0 + (f1 - f0) * x;
      double v = 0;
      for (size_t o = 0; o < ratios.size(); ++o) {
        double inc = freq * ratios[o] * dt;
        // Tested on every sample because a glide or vibrato can carry a partial across the limit,
        // where it would fold back as a false pitch.
        if (inc >= 0.5) continue;  // above the Nyquist limit
        double& ph = phases[o];
        v += amps[o] * waveAt(t.wave, ph, inc);
        ph += inc;
        // One subtraction is enough, since inc is below 0.5 here.
        if (ph >= 1.0) ph -= 1.0;
      }
      b.at(f) = static_cast<float>(v) * (a0 + (a1 - a0) * x);
    }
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
      // Stored after the sum, so this term adds the white sample of the previous frame.
      p6 = w * 0.115926f;
    } else if (nz.color == NoiseColor::Brown) {
      // The division leaks a little of the sum away each step, which stops it wandering off: with
      // input in -1 to 1 it stays in that range.
      brown = (brown + 0.02f * w) / 1.02f;
      v = brown * 3.5f;
    }
    b.at(f) = v;
  }
  if (nz.filter != Filter::None) filter(b, nz.filter, nz.cutoff, nz.resonance, nz.cutoffEnd);
  // The envelope follows the filter, so it shapes the filtered sound and brings its end down to
  // silence. As in tone, it is worked out every 16 frames and blended between.
  for (size_t block = 0; block < b.frames(); block += 16) {
    float a0 = nz.envelope.level(static_cast<float>(block) / kRate, seconds) * nz.gain;
    float a1 = nz.envelope.level(static_cast<float>(block + 16) / kRate, seconds) * nz.gain;
    for (size_t f = block; f < std::min(b.frames(), block + 16); ++f) b.at(f) *= a0 + (a1 - a0) * static_cast<float>(f - block) / 16.0f;
  }
  return b;
}

}  // namespace content::synth
