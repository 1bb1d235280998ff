// The effect bank's sounds. Loops are built to wrap without a seam; one-shots start at once and end in silence.
#include <algorithm>
#include <cmath>

#include "content/sounds/Recipes.h"

namespace content::sounds {

using namespace synth;

Buffer earthAmbience() {
  // Every layer rings out exactly at the end of the rendering, so the loop comes out kLoop long.
  constexpr float kLoop = 8, kFade = 2, kRelease = 0.5f;
  constexpr float kHeld = kLoop + kFade - kRelease;
  Buffer b = silence(kLoop + kFade);
  Noise rumble{.color = NoiseColor::Brown, .filter = Filter::LowPass, .cutoff = 220, .resonance = 0.8f,
               .envelope = Envelope::held(0.5f, kRelease), .gain = 0.9f, .seed = 11};
  mix(b, noise(rumble, kHeld));
  Noise air{.color = NoiseColor::Pink, .filter = Filter::BandPass, .cutoff = 700, .resonance = 0.6f,
            .envelope = Envelope::held(0.5f, kRelease), .gain = 0.12f, .seed = 12};
  mix(b, noise(air, kHeld));
  // A low hum that breathes once per loop, so the loop point falls on the same phase of the swell.
  Tone hum;
  hum.frequency = noteHz(noteNumber("A1"));
  hum.partials = {1, 0.35f, 0.2f, 0.08f};
  hum.tremoloRate = 1 / kLoop;
  hum.tremoloDepth = 0.4f;
  hum.voices = 3;
  hum.detune = 8;
  hum.envelope = Envelope::held(0.5f, kRelease);
  hum.gain = 0.25f;
  mix(b, tone(hum, kHeld));
  Buffer loop = crossfadeLoop(b, kFade);
  matchLoudness(loop, kEffectLoudnessDb);
  return loop;
}

Buffer typingTick() {
  // 16 keys in 0.8 s with a little unevenness in time, pitch and weight, so the chatter does not buzz.
  constexpr float kLoop = 0.8f;
  constexpr int kTicks = 16;
  static constexpr float kShift[kTicks] = {0, 4, -3, 6, -2, 3, -5, 2, 5, -4, 1, -1, 4, -3, 2, -2};
  Buffer b = silence(kLoop + 0.1f);
  for (int i = 0; i < kTicks; ++i) {
    const float at = kLoop * static_cast<float>(i) / kTicks + kShift[i] * 0.001f + 0.005f;
    Noise click{.filter = Filter::HighPass, .cutoff = 2800 + 150.0f * kShift[i], .resonance = 0.9f,
                .envelope = Envelope::hit(0.02f, 2.5f), .gain = 0.45f, .seed = static_cast<uint32_t>(100 + i)};
    mix(b, noise(click, 0.022f), at, 0.8f + 0.03f * kShift[i]);
    Tone body;
    body.wave = Wave::Triangle;
    body.frequency = 1700 + 60.0f * kShift[i];
    body.envelope = Envelope::hit(0.015f, 3);
    body.gain = 0.3f;
    mix(b, tone(body, 0.016f), at);
  }
  Buffer loop = wrapLoop(b, kLoop);
  matchLoudness(loop, kEffectLoudnessDb);
  return loop;
}

Buffer thrustLoop() {
  constexpr float kLoop = 3, kFade = 0.75f, kRelease = 0.05f;
  constexpr float kHeld = kLoop + kFade - kRelease;
  Buffer b = silence(kLoop + kFade);
  Noise hiss{.filter = Filter::BandPass, .cutoff = 1800, .resonance = 0.5f, .envelope = Envelope::held(0.05f, kRelease),
             .gain = 0.5f, .seed = 31};
  mix(b, noise(hiss, kHeld));
  Noise roar{.color = NoiseColor::Brown, .filter = Filter::LowPass, .cutoff = 160, .resonance = 1.0f,
             .envelope = Envelope::held(0.05f, kRelease), .gain = 0.9f, .seed = 32};
  mix(b, noise(roar, kHeld));
  Noise sizzle{.filter = Filter::HighPass, .cutoff = 6000, .resonance = 0.7f,
               .envelope = Envelope::held(0.05f, kRelease), .gain = 0.08f, .seed = 33};
  mix(b, noise(sizzle, kHeld));
  Buffer loop = crossfadeLoop(b, kFade);
  matchLoudness(loop, kEffectLoudnessDb);
  return loop;
}

Buffer thrustRelease() {
  Buffer b = silence(0.8f);
  // The valve snaps shut, then the last gas hisses out with a falling cut-off.
  Noise snap{.filter = Filter::BandPass, .cutoff = 3500, .resonance = 2.0f, .envelope = Envelope::hit(0.025f, 4),
             .gain = 0.8f, .seed = 41};
  mix(b, noise(snap, 0.03f));
  Noise hiss{.filter = Filter::LowPass, .cutoff = 6000, .cutoffEnd = 500, .resonance = 0.9f,
             .envelope = Envelope::hit(0.6f, 2.2f), .gain = 0.7f, .seed = 42};
  mix(b, noise(hiss, 0.6f), 0.01f);
  Tone thunk;
  thunk.frequency = 140;
  thunk.glideTo = 70;
  thunk.glideTime = 0.08f;
  thunk.envelope = Envelope::hit(0.1f, 3);
  thunk.gain = 0.5f;
  mix(b, tone(thunk, 0.1f));
  fadeOut(b, 0.05f);
  matchLoudness(b, kEffectLoudnessDb);
  return b;
}

Buffer knock(int n) {
  // Hollow panels and struts: a few stretched partials ringing out, struck by a short dull thud.
  struct Shape {
    const char* note;
    float inharmonic, ring, brightness, thud;
  };
  static constexpr Shape kShapes[6] = {
      {"A2", 0.12f, 0.45f, 2500, 0.9f}, {"D3", 0.22f, 0.3f, 3500, 0.7f},  {"F#3", 0.08f, 0.55f, 4000, 0.5f},
      {"E2", 0.3f, 0.35f, 1800, 1.0f},  {"B3", 0.18f, 0.25f, 5000, 0.6f}, {"C3", 0.05f, 0.7f, 3000, 0.6f},
  };
  const Shape& s = kShapes[((n % 6) + 6) % 6];
  Buffer b = silence(s.ring + 0.2f);
  Tone body;
  body.frequency = noteHz(noteNumber(s.note));
  body.partials = {1, 0.7f, 0.45f, 0.3f, 0.18f, 0.1f};
  body.inharmonic = s.inharmonic;
  body.brightness = s.brightness;
  body.envelope = Envelope::hit(s.ring, 3.5f);
  body.gain = 0.6f;
  mix(b, tone(body, s.ring));
  Noise thud{.color = NoiseColor::Pink, .filter = Filter::LowPass, .cutoff = 900, .resonance = 0.9f,
             .envelope = Envelope::hit(0.04f, 4), .gain = s.thud, .seed = static_cast<uint32_t>(50 + n)};
  mix(b, noise(thud, 0.05f));
  fadeOut(b, 0.05f);
  matchLoudness(b, kEffectLoudnessDb);
  return b;
}

Buffer satelliteDamage() {
  constexpr float kLength = 2.5f;
  Buffer b = silence(kLength + 0.1f);
  // A mains-like buzz under sparks that come in bursts and thin out as the fault settles.
  Tone buzz;
  buzz.wave = Wave::Saw;
  buzz.frequency = 100;
  buzz.brightness = 1400;
  buzz.tremoloRate = 13;
  buzz.tremoloDepth = 0.6f;
  buzz.envelope = {0.01f, kLength * 0.8f, 0.2f, 0.2f, 1.5f};
  buzz.gain = 0.35f;
  mix(b, tone(buzz, kLength - 0.2f));
  uint32_t seed = 600;
  float t = 0;
  for (int i = 0; t < kLength - 0.1f; ++i) {
    const float spacing = 0.015f + 0.0009f * static_cast<float>(i) + 0.02f * static_cast<float>(i % 5 == 0);
    const float level = std::max(0.15f, 1.0f - t / kLength);
    Noise spark{.filter = Filter::HighPass, .cutoff = 1500.0f + 400.0f * static_cast<float>(i % 7), .resonance = 1.5f,
                .envelope = Envelope::hit(0.01f + 0.004f * static_cast<float>(i % 3), 3), .gain = 0.4f * level,
                .seed = seed++};
    mix(b, noise(spark, 0.02f), t);
    t += spacing;
  }
  fadeOut(b, 0.3f);
  matchLoudness(b, kEffectLoudnessDb);
  return b;
}

Buffer missionChime() {
  // C major rising in bells, the last note held and left to ring in a small room.
  Tone bell;
  bell.partials = {1, 0.5f, 0.32f, 0.2f, 0.12f};
  bell.inharmonic = 0.015f;
  bell.envelope = Envelope::hit(1.8f, 2.5f);
  bell.gain = 0.35f;
  Buffer b = silence(3.0f);
  const char* notes[] = {"C5", "E5", "G5", "C6"};
  for (int i = 0; i < 4; ++i) {
    bell.frequency = noteHz(noteNumber(notes[i]));
    mix(b, tone(bell, i == 3 ? 1.8f : 0.9f), 0.13f * static_cast<float>(i));
  }
  reverb(b, 0.5f, 0.25f);
  b.data.resize(
      std::min(b.data.size(), static_cast<size_t>(3.2f * kRate) * 2));  // the room's tail is inaudible past this
  fadeOut(b, 0.5f);
  matchLoudness(b, kEffectLoudnessDb);
  return b;
}

}  // namespace content::sounds
