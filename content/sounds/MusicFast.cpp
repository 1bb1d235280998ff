// Clips 4 and 5: the asteroid challenge's driving pieces, much faster than the calm ones, with drums.
#include "content/audio/Instruments.h"
#include "content/sounds/Arrange.h"
#include "content/sounds/Recipes.h"

namespace content::sounds {

using namespace synth;
using namespace arrange;
using namespace synth::chords;
using synth::instruments::hat;
using synth::instruments::kick;
using synth::instruments::snare;

namespace {

/// Tunnel run: D minor, 132 bpm; a rolling saw bass in eighths, a four-beat rock drum pattern and a square riff.
Buffer tunnelRun() {
  constexpr float kBpm = 132;
  constexpr int kBars = 18;
  // 18 bars of 4 beats are 72 beats, about 32.7 s. The nine chords below, 8 beats each, fill
  // exactly that.
  Buffer m = silence(at(kBpm, 4 * kBars), 2);
  std::vector<Chord> prog;
  for (int r = 0; r < 2; ++r)
    for (const Chord& c : {Chord{"D2", &kMinor}, Chord{"A#1", &kMajor}, Chord{"C2", &kMajor}, Chord{"A1", &kMajor}})
      prog.push_back(c);
  prog.push_back({"D2", &kMinor});
  // Each chord lasts two bars.
  Tone bass;
  bass.wave = Wave::Saw;
  bass.brightness = 750;
  bass.envelope = Envelope::hit(0.2f, 2);
  bass.gain = 0.55f;
  // The pattern covers 8 * 0.5 = 4 beats, so it plays twice under each chord. Index 3 is the
  // octave of the root in a three-note chord.
  mix(m, render(arpeggio(bass, kBpm, prog, 8, {0, 0, 3, 0, 0, 2, 3, 1}, 0.5f)), 0, 0.8f);
  // Each drum is rendered once here and then mixed in at every hit.
  const Buffer k = kick(), sn = snare(81), hh = hat(false, 82), open = hat(true, 83);
  // The beat stops one bar early, at beat 68, and leaves the last bar to the single kick after the
  // loop.
  for (int beat = 0; beat < 4 * kBars - 4; ++beat) {
    const float b = static_cast<float>(beat);
    place(m, k, kBpm, b, 0.8f);
    // An extra, softer kick half a beat after the third beat of each bar.
    if (beat % 4 == 2) place(m, k, kBpm, b + 0.5f, 0.5f);
    // The snare joins after two bars, on the second and fourth beats.
    if (beat >= 8 && beat % 2 == 1) place(m, sn, kBpm, b, 0.7f, 0.05f);
    // The hat plays between the beats; the last one of every two bars is the open one, first at
    // beat 7.5.
    place(m, beat % 8 == 7 ? open : hh, kBpm, b + 0.5f, 0.5f, 0.3f);
  }
  place(m, k, kBpm, 4 * kBars - 4, 0.9f);
  Tone lead;
  lead.wave = Wave::Square;
  lead.brightness = 2600;
  lead.envelope = {0.005f, 0.15f, 0.5f, 0.1f, 2};
  lead.gain = 0.22f;
  const std::vector<MelodyNote> riff = {
      {"D4", 0, 0.5f},    {"F4", 0.5f, 0.5f}, {"A4", 1, 1},        {"G4", 2, 0.5f}, {"F4", 2.5f, 0.5f},
      {"E4", 3, 1},       {"D4", 4, 0.5f},    {"F4", 4.5f, 0.5f},  {"A#4", 5, 1},   {"A4", 6, 1.5f},
      {"F4", 7.5f, 0.5f}, {"E4", 8, 0.5f},    {"G4", 8.5f, 0.5f},  {"C5", 9, 1},    {"A#4", 10, 1},
      {"A4", 11, 1},      {"C#5", 12, 1.5f},  {"A4", 13.5f, 0.5f}, {"E5", 14, 2},
  };
  // The riff is 16 beats long, so the three passes follow one another without a gap from beat 16
  // to 64, where the closing D minor chord enters. The last pass is the loudest.
  for (float start : {16.0f, 32.0f, 48.0f})
    mix(m, stereo(render(melody(lead, kBpm, riff, start)), -0.15f), 0, start == 48.0f ? 1.0f : 0.85f);
  // Copied after the riff is rendered, so the changes below do not reach the lead.
  Tone stab = lead;
  stab.wave = Wave::Saw;
  stab.brightness = 1800;
  stab.envelope = Envelope::hit(0.25f, 2);
  // Two stabs per chord, each 1.5 beats into one of its two bars and two octaves above the root.
  // The closing chord gets none.
  for (size_t i = 0; i + 1 < prog.size(); ++i)
    for (float off : {1.5f, 5.5f})
      place(m, chord(stab, n(prog[i].root) + 24, *prog[i].intervals, 0.2f), kBpm, 8.0f * static_cast<float>(i) + off,
            0.5f, 0.35f);
  return finish(std::move(m), at(kBpm, 4 * kBars), 0.4f, 0.15f, 2.5f);
}

/// Countdown: C minor, 150 bpm; a sixteenth-note arpeggio, four-on-the-floor drums with busy hats, an off-beat
/// bass and a rising siren line in the last part.
Buffer countdown() {
  constexpr float kBpm = 150;
  constexpr int kBars = 21;
  Buffer m = silence(at(kBpm, 4 * kBars), 2);
  std::vector<Chord> prog;
  for (int r = 0; r < 5; ++r)
    for (const Chord& c : {Chord{"C3", &kMinor}, Chord{"G#2", &kMajor}, Chord{"D#3", &kMajor}, Chord{"A#2", &kMajor}})
      prog.push_back(c);
  // Five rounds of four chords and this one make 21, one for each bar of `kBars`.
  prog.push_back({"C3", &kMinor});
  Tone arpTone;
  arpTone.wave = Wave::Square;
  arpTone.brightness = 3200;
  arpTone.envelope = Envelope::hit(0.12f, 2.5f);
  arpTone.gain = 0.25f;
  // Eight sixteenths last 2 beats, so the figure runs twice per chord.
  Buffer arp = render(arpeggio(arpTone, kBpm, prog, 4, {3, 4, 5, 6, 5, 4, 3, 2}, 0.25f));
  echo(arp, at(kBpm, 0.75f), 0.25f, 0.2f);
  mix(m, stereo(arp, 0.25f), 0, 0.8f);
  Tone bass;
  bass.wave = Wave::Saw;
  bass.brightness = 600;
  bass.envelope = Envelope::hit(0.15f, 2);
  bass.gain = 0.55f;
  // Built on the beat and shifted afterwards, so the last note starts at beat 83.5 and runs past
  // beat 84 into the tail that `finish` keeps.
  Sequence bassLine = arpeggio(bass, kBpm, prog, 4, {0, 0, 3, 0}, 1);
  for (auto& note : bassLine.notes) note.beat += 0.5f;  // off the beat, between the kicks
  mix(m, render(bassLine), 0, 0.75f);
  const Buffer k = kick(), sn = snare(91), hh = hat(false, 92);
  for (int beat = 0; beat < 4 * kBars - 4; ++beat) {
    const float b = static_cast<float>(beat);
    place(m, k, kBpm, b, 0.9f);
    // The snare waits for beat 16, when the first round of the progression is over.
    if (beat >= 16 && beat % 2 == 1) place(m, sn, kBpm, b, 0.65f, -0.05f);
    // Four hats per beat, with the third one louder to stress the off-beat where the bass plays.
    for (int s = 0; s < 4; ++s) place(m, hh, kBpm, b + 0.25f * static_cast<float>(s), s == 2 ? 0.5f : 0.3f, -0.3f);
  }
  place(m, k, kBpm, 4 * kBars - 4, 1.0f);
  Tone siren;
  siren.wave = Wave::Saw;
  siren.brightness = 2200;
  siren.voices = 2;
  siren.detune = 10;
  siren.vibratoRate = 6;
  siren.vibratoDepth = 0.2f;
  siren.envelope = {0.2f, 0.5f, 0.7f, 0.5f, 2};
  siren.gain = 0.18f;
  // Eight notes of 4 beats, one per chord, span the last two full rounds from beat 48 to 80. The
  // line stops where the closing C minor chord and the final kick come in.
  const std::vector<MelodyNote> rise = {
      {"G4", 48, 4},  {"G#4", 52, 4}, {"A#4", 56, 4}, {"C5", 60, 4},
      {"D#5", 64, 4}, {"D5", 68, 4},  {"F5", 72, 4},  {"G5", 76, 4},
  };
  mix(m, stereo(render(melody(siren, kBpm, rise)), -0.1f), 0, 0.8f);
  return finish(std::move(m), at(kBpm, 4 * kBars), 0.45f, 0.15f, 2.5f);
}

}  // namespace

// `startMusic` passes 4 or 5; any number but 4 gives the second piece.
Buffer fastMusic(int n) { return n == 4 ? tunnelRun() : countdown(); }

}  // namespace content::sounds
