#include "content/audio/Instruments.h"

#include <cmath>

namespace content::synth::instruments {

Tone pad() {
  Tone t;
  t.wave = Wave::Saw;
  t.voices = 3;
  t.detune = 14;
  t.brightness = 1400;
  t.envelope = {0.6f, 0.8f, 0.75f, 1.2f, 1.5f};
  t.gain = 0.35f;
  return t;
}

Tone bell() {
  Tone t;
  t.partials = {1.0f, 0.6f, 0.35f, 0.2f, 0.12f, 0.06f};
  t.inharmonic = 0.015f;
  t.envelope = {0.003f, 2.5f, 0.0f, 0.3f, 2.5f};
  t.gain = 0.5f;
  return t;
}

Tone bass() {
  Tone t;
  t.wave = Wave::Triangle;
  t.brightness = 900;
  t.envelope = {0.005f, 0.25f, 0.5f, 0.12f, 2.0f};
  t.gain = 0.6f;
  return t;
}

Tone lead() {
  Tone t;
  t.wave = Wave::Square;
  t.brightness = 2200;
  t.vibratoRate = 5.5f;
  t.vibratoDepth = 0.15f;
  t.vibratoDelay = 0.25f;
  t.envelope = {0.02f, 0.2f, 0.7f, 0.25f, 1.5f};
  t.gain = 0.3f;
  return t;
}

Tone organ() {
  Tone t;
  t.partials = {1.0f, 0.5f, 0.3f, 0.0f, 0.15f};
  t.envelope = Envelope::held(0.02f, 0.15f);
  t.tremoloRate = 6;
  t.tremoloDepth = 0.1f;
  t.gain = 0.4f;
  return t;
}

Buffer pluck(float hz, float seconds, float brightness, uint32_t seed) {
  Buffer b = silence(seconds, 1);
  // A pass round the loop takes its length less half a sample (the averaging looks one sample ahead), plus the
  // fraction the tuning all-pass adds.
  double delay = static_cast<double>(kRate) / std::clamp(hz, 20.0f, kRate / 4.0f) + 0.5;
  size_t period = static_cast<size_t>(delay);
  double frac = delay - static_cast<double>(period);
  if (frac < 0.1) --period, frac += 1.0;  // keeps the all-pass coefficient away from its unstable end
  const float apC = static_cast<float>((1.0 - frac) / (1.0 + frac));
  // The string starts as a burst of noise, smoothed by how soft the pick is.
  Noise burst;
  burst.seed = seed;
  burst.envelope = Envelope::held(0.0f, 0.0f);
  burst.gain = 1.0f;
  Buffer start = noise(burst, static_cast<float>(period) / kRate);
  filter(start, Filter::LowPass, 500.0f + 8000.0f * std::clamp(brightness, 0.0f, 1.0f));
  std::vector<float> line(period);
  float mean = 0;
  for (size_t i = 0; i < period; ++i) mean += line[i] = i < start.frames() ? start.at(i) : 0.0f;
  mean /= static_cast<float>(period);
  for (float& v : line) v -= mean;  // a string does not hold a constant offset
  // Each pass round the string averages neighbours: high partials die first, as on a real string.
  const float decay = 0.996f;
  float apIn = 0, apOut = 0;
  size_t pos = 0;
  for (size_t f = 0; f < b.frames(); ++f) {
    size_t next = pos + 1 == period ? 0 : pos + 1;
    float v = line[pos];
    float avg = decay * 0.5f * (v + line[next]);
    apOut = apC * avg + apIn - apC * apOut;
    apIn = avg;
    line[pos] = apOut;
    b.at(f) = v * 0.6f;
    pos = next;
  }
  fadeOut(b, std::min(0.05f, seconds * 0.5f));
  return b;
}

Buffer kick() {
  Tone body;
  body.frequency = 120;
  body.glideTo = 45;
  body.glideTime = 0.12f;
  body.envelope = Envelope::hit(0.4f, 2.0f);
  body.gain = 0.9f;
  Buffer b = tone(body, 0.4f);
  mix(b, noise({NoiseColor::White, Filter::LowPass, 3000, 0, 0.7f, Envelope::hit(0.01f), 0.3f, 5}, 0.01f));
  return b;
}

Buffer snare(uint32_t seed) {
  Tone body;
  body.frequency = 190;
  body.glideTo = 150;
  body.glideTime = 0.05f;
  body.envelope = Envelope::hit(0.12f);
  body.gain = 0.5f;
  Buffer b = tone(body, 0.12f);
  mix(b, noise({NoiseColor::White, Filter::BandPass, 4000, 2500, 0.6f, Envelope::hit(0.2f, 2.5f), 0.6f, seed}, 0.2f));
  return b;
}

Buffer hat(bool open, uint32_t seed) {
  float len = open ? 0.35f : 0.06f;
  return noise({NoiseColor::White, Filter::HighPass, 7000, 0, 0.8f, Envelope::hit(len, 3.0f), 0.35f, seed}, len);
}

}  // namespace content::synth::instruments
