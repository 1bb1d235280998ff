// Load-time cost of synthesised sound: a minute of music (a melody over pad chords, in a room) and a short effect.
#include <benchmark/benchmark.h>

#include "content/audio/Synth.h"

namespace {
using namespace content::synth;

void BM_MinuteOfMusic(benchmark::State& state) {
  for (auto _ : state) {
    Sequence melody;
    melody.bpm = 96;
    melody.instrument.wave = Wave::Triangle;
    melody.instrument.vibratoRate = 5;
    melody.instrument.vibratoDepth = 0.1f;
    melody.instrument.envelope = {0.02f, 0.3f, 0.5f, 0.4f, 2};
    const int steps[8] = {0, 4, 7, 11, 12, 11, 7, 4};
    // 24 bars of 4 beats are 96 beats; at 96 bpm a beat lasts 0.625 s, which makes the 60 s the
    // loop is wrapped to. Tempo, bar count, lengthBeats and the wrap length have to change
    // together.
    for (int bar = 0; bar < 24; ++bar)
      for (int i = 0; i < 4; ++i) melody.notes.push_back({bar * 4.0f + i, 0.9f, 72 + steps[(bar + i) % 8], 0.6f});
    melody.lengthBeats = 96;
    Buffer music = render(melody);
    Tone pad;
    pad.wave = Wave::Saw;
    pad.voices = 3;
    pad.detune = 12;
    pad.brightness = 1200;
    pad.envelope = {0.8f, 0.5f, 0.8f, 1.5f, 1};
    // A bar lasts 2.5 s, so a chord starts every 5 s. The root alternates between 48 and 53: bar 0
    // gives 48, bar 2 gives 53, bar 4 gives 48 again.
    for (int bar = 0; bar < 24; bar += 2) mix(music, chord(pad, 48 + (bar % 4 == 0 ? 0 : 5), chords::kMajor7, 4.5f), bar * 2.5f, 0.4f);
    reverb(music, 0.7f, 0.3f);
    Buffer loop = wrapLoop(music, 60.0f);
    normalize(loop, 0.8f);
    benchmark::DoNotOptimize(toClip(loop, "music"));
  }
}
BENCHMARK(BM_MinuteOfMusic)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_KnockEffect(benchmark::State& state) {
  for (auto _ : state) {
    Tone body;
    body.frequency = 160;
    // The pitch falls from 160 to 70 within the first 0.15 of the 0.35 long tone; the noise mixed
    // in below lasts only 0.04.
    body.glideTo = 70;
    body.glideTime = 0.15f;
    body.envelope = Envelope::hit(0.35f);
    Buffer b = tone(body, 0.35f);
    mix(b, noise({NoiseColor::White, Filter::BandPass, 2500, 600, 1.2f, Envelope::hit(0.04f), 0.6f, 7}, 0.04f));
    reverb(b, 0.3f, 0.15f);
    benchmark::DoNotOptimize(toClip(b, "knock"));
  }
}
BENCHMARK(BM_KnockEffect)->Unit(benchmark::kMillisecond);

}  // namespace
