// Clips 0-3: the calm pieces of the Earth orbit and the station, slow and spacious, each in its own key and colour.
#include "content/audio/Instruments.h"
#include "content/sounds/Arrange.h"
#include "content/sounds/Recipes.h"

namespace content::sounds {

using namespace synth;
using namespace arrange;
using namespace synth::chords;

namespace {

/// The synthesiser's pad, darker and slower to swell in and out of each chord.
Tone warmPad(float brightness) {
  Tone t = synth::instruments::pad();
  t.brightness = brightness;
  t.envelope = {1.2f, 0.5f, 0.85f, 1.4f, 1.5f};
  t.gain = 0.3f;
  return t;
}

// All four calm pieces build their low line on this tone. It is returned by value, so a piece can
// swap the envelope without touching the others.
Tone sineBass() {
  Tone t;
  t.partials = {1, 0.25f};
  t.envelope = {0.05f, 0.4f, 0.8f, 0.4f, 2};
  t.gain = 0.5f;
  return t;
}

/// Orbit dawn: D major, 64 bpm; a wide pad, a round bass and a slow singing line with vibrato.
Buffer orbitDawn() {
  constexpr float kBpm = 64;
  const std::vector<Chord> prog = {{"D3", &kMajor},  {"B2", &kMinor}, {"G2", &kMajor7}, {"A2", &kSus4}, {"D3", &kMajor},
                                   {"F#2", &kMinor}, {"G2", &kMajor}, {"A2", &kMajor},  {"D3", &kSus2}};
  // Nine chords of 4 beats make 36 beats, or 36 * 60 / 64 = 33.75 s. This length and the one given
  // to `finish` have to change together with the progression.
  Buffer m = silence(at(kBpm, 36), 2);
  pads(m, warmPad(900), kBpm, prog, 4, 0.55f, 0.04f);
  std::vector<MelodyNote> bassLine;
  // Each root is held for 3.8 of its 4 beats, which leaves a short gap before the next one.
  for (size_t i = 0; i < prog.size(); ++i) bassLine.push_back({prog[i].root, 4.0f * static_cast<float>(i), 3.8f});
  Tone bass = sineBass();
  Buffer b = render(melody(bass, kBpm, bassLine));
  mix(m, b, 0, 0.6f);
  Tone voice;
  voice.wave = Wave::Triangle;
  voice.vibratoRate = 4.5f;
  voice.vibratoDepth = 0.15f;
  voice.vibratoDelay = 0.4f;
  voice.brightness = 2500;
  voice.envelope = {0.25f, 0.4f, 0.7f, 0.8f, 2};
  voice.gain = 0.32f;
  // The voice waits out the first chord, and its last note ends at beat 32 + 4 = 36, together with
  // the progression.
  const std::vector<MelodyNote> line = {
      {"F#4", 4, 2},  {"A4", 6, 2},  {"B4", 8, 3},  {"A4", 11, 1},  {"G4", 12, 2}, {"F#4", 14, 2}, {"E4", 16, 4},
      {"F#4", 20, 2}, {"A4", 22, 2}, {"D5", 24, 3}, {"C#5", 27, 1}, {"B4", 28, 2}, {"A4", 30, 2},  {"F#4", 32, 4},
  };
  mix(m, stereo(render(melody(voice, kBpm, line)), 0.15f), 0, 0.8f);
  // The clip is cut at 33.75 + 2.5 = 36.25 s, so the 4 s fade starts at 32.25 s, inside the last
  // chord, which enters at 30 s.
  return finish(std::move(m), at(kBpm, 36), 0.85f, 0.35f, 4);
}

/// Blue marble: A minor, 84 bpm; plucked arpeggios with an echo over a pulse of bass and a thin pad.
Buffer blueMarble() {
  constexpr float kBpm = 84;
  std::vector<Chord> prog;
  for (int r = 0; r < 3; ++r)
    for (const Chord& c : {Chord{"A2", &kMinor}, Chord{"F2", &kMajor7}, Chord{"C3", &kMajor}, Chord{"G2", &kMajor}})
      prog.push_back(c);
  // A closing A minor chord follows the three rounds: 3 * 4 + 1 = 13 chords, which gives the 52
  // beats used for the buffer and the cut.
  prog.push_back({"A2", &kMinor});
  Buffer m = silence(at(kBpm, 52), 2);
  Tone pluck;
  pluck.wave = Wave::Triangle;
  pluck.brightness = 3000;
  pluck.envelope = Envelope::hit(0.55f, 3);
  pluck.gain = 0.4f;
  // Eight entries of half a beat fill the 4 beats of a chord exactly once. In a three-note chord,
  // index 3 is the root an octave up and index 6 the root two octaves up.
  Buffer arp = render(arpeggio(pluck, kBpm, prog, 4, {3, 4, 5, 4, 6, 5, 4, 3}, 0.5f));
  // The echo is added before `stereo`, so the repeats sit at the same place as the notes. Its
  // delay is 0.75 * 60 / 84, about 0.54 s.
  echo(arp, at(kBpm, 0.75f), 0.35f, 0.3f);
  mix(m, stereo(arp, -0.25f));
  Tone bass = sineBass();
  bass.envelope = Envelope::hit(0.6f, 2);
  // One note per beat: root, root, the chord's second note, root.
  mix(m, render(arpeggio(bass, kBpm, prog, 4, {0, 0, 1, 0}, 1)), 0, 0.55f);
  Tone pad = warmPad(700);
  pad.gain = 0.18f;
  pads(m, pad, kBpm, prog, 4, 0.5f);
  Tone bell;
  bell.partials = {1, 0.4f, 0.2f};
  bell.inharmonic = 0.01f;
  bell.envelope = Envelope::hit(1.6f, 2.5f);
  bell.gain = 0.25f;
  // The bells enter at beat 16, after one full round of four chords, and mark the first beat of
  // each chord for the next two rounds. The closing chord has no bell.
  const std::vector<MelodyNote> top = {{"E5", 16, 2}, {"C5", 20, 2}, {"G5", 24, 2}, {"D5", 28, 2},
                                       {"E5", 32, 2}, {"A5", 36, 2}, {"G5", 40, 2}, {"B4", 44, 2}};
  mix(m, stereo(render(melody(bell, kBpm, top)), 0.35f), 0, 0.7f);
  return finish(std::move(m), at(kBpm, 52), 0.7f, 0.3f, 3.5f);
}

/// Drift: F major, 72 bpm; electric-piano chords off the beat and a breathy square lead.
Buffer drift() {
  constexpr float kBpm = 72;
  std::vector<Chord> prog;
  for (int r = 0; r < 2; ++r)
    for (const Chord& c : {Chord{"F3", &kMajor7}, Chord{"D3", &kMinor7}, Chord{"A#2", &kMajor7}, Chord{"C3", &kSus4}})
      prog.push_back(c);
  // Two more F chords close the piece: 2 * 4 + 2 = 10 chords, which fill the 40 beats.
  prog.push_back({"F3", &kMajor7});
  prog.push_back({"F3", &kMajor7});
  Buffer m = silence(at(kBpm, 40), 2);
  Tone keys;
  keys.partials = {1, 0.45f, 0.12f, 0.06f};
  keys.inharmonic = 0.002f;
  keys.tremoloRate = 3.5f;
  keys.tremoloDepth = 0.2f;
  keys.envelope = Envelope::hit(1.4f, 2);
  keys.gain = 0.35f;
  // Stops before the last chord, so the keys strike nothing new in the final bar while the bass
  // still plays.
  for (size_t i = 0; i + 1 < prog.size(); ++i) {
    keys.frequency = noteHz(n(prog[i].root));
    const float bar = 4.0f * static_cast<float>(i);
    // The hits fall 0, 1.5 and 3 beats into the bar, and the middle one is panned to the opposite
    // side.
    for (float off : {0.0f, 1.5f, 3.0f})
      place(m, chord(keys, n(prog[i].root) + 12, *prog[i].intervals, 1.2f, 0.015f), kBpm, bar + off, 0.55f,
            off == 1.5f ? 0.3f : -0.2f);
  }
  Tone bass = sineBass();
  std::vector<MelodyNote> bassLine;
  for (size_t i = 0; i < prog.size(); ++i) {
    bassLine.push_back({prog[i].root, 4.0f * static_cast<float>(i), 2.5f});
    // After a rest from 2.5 to 3, a softer and shorter root leads into the next bar.
    bassLine.push_back({prog[i].root, 4.0f * static_cast<float>(i) + 3, 0.9f, 0.7f});
  }
  mix(m, render(melody(bass, kBpm, bassLine, 0)), 0, 0.55f);
  Tone lead;
  lead.wave = Wave::Square;
  lead.brightness = 1600;
  lead.vibratoRate = 5;
  lead.vibratoDepth = 0.12f;
  lead.vibratoDelay = 0.3f;
  lead.envelope = {0.06f, 0.3f, 0.6f, 0.4f, 2};
  lead.gain = 0.2f;
  // Two bars of introduction pass before the tune, which ends at beat 32 + 4 = 36, where the last
  // bar begins.
  const std::vector<MelodyNote> tune = {
      {"A4", 8, 1.5f},  {"C5", 9.5f, 0.5f},  {"A4", 10, 1}, {"G4", 11, 1}, {"F4", 12, 2},  {"D4", 14, 2},
      {"F4", 16, 1},    {"G4", 17, 1},       {"A4", 18, 1}, {"C5", 19, 1}, {"A#4", 20, 3}, {"A4", 23, 1},
      {"G4", 24, 1.5f}, {"A4", 25.5f, 0.5f}, {"C5", 26, 2}, {"D5", 28, 2}, {"C5", 30, 2},  {"A4", 32, 4},
  };
  Buffer leadLine = render(melody(lead, kBpm, tune));
  echo(leadLine, at(kBpm, 1.5f), 0.3f, 0.25f);
  mix(m, stereo(leadLine, 0.1f), 0, 0.9f);
  return finish(std::move(m), at(kBpm, 40), 0.75f, 0.3f, 3.5f);
}

/// Night side: E minor, 56 bpm; a dark drone that breathes, bells far off and a cold wind.
Buffer nightSide() {
  constexpr float kBpm = 56;
  constexpr float kBeats = 32;
  const float length = at(kBpm, kBeats);
  Buffer m = silence(length, 2);
  Tone drone;
  drone.wave = Wave::Saw;
  drone.voices = 4;
  drone.detune = 20;
  drone.brightness = 420;
  drone.tremoloRate = 0.12f;
  drone.tremoloDepth = 0.5f;
  drone.envelope = Envelope::held(3, 3);
  drone.gain = 0.35f;
  // The 3 s release is taken off the held time, so the drone dies out right at `length`; the wind
  // below does the same with its 4 s. A change to either envelope needs the same change here.
  mix(m, chord(drone, n("E2"), {0, 7, 12}, length - 3), 0, 0.8f);
  Noise wind{.color = NoiseColor::Pink, .filter = Filter::BandPass, .cutoff = 500, .cutoffEnd = 1400,
             .resonance = 1.5f, .envelope = Envelope::held(4, 4), .gain = 0.12f, .seed = 71};
  mix(m, stereo(noise(wind, length - 4), -0.2f));
  Tone bell;
  bell.partials = {1, 0.6f, 0.35f, 0.25f, 0.15f};
  bell.inharmonic = 0.025f;
  bell.envelope = Envelope::hit(3.0f, 2.2f);
  bell.gain = 0.3f;
  // Many notes start before the previous one has ended, such as G5 at beat 4 while E5 lasts until
  // beat 5, so the bells ring into each other.
  const std::vector<MelodyNote> motif = {
      {"E5", 2, 3},  {"G5", 4, 3},  {"B5", 6, 3},  {"F5", 8, 4},  {"E5", 12, 3}, {"D5", 14, 3},
      {"B4", 16, 4}, {"C5", 20, 3}, {"G5", 22, 3}, {"F5", 24, 3}, {"E5", 26, 5},
  };
  Buffer bells = render(melody(bell, kBpm, motif));
  echo(bells, at(kBpm, 1.5f), 0.45f, 0.35f);
  mix(m, stereo(bells, 0.3f), 0, 0.8f);
  Tone sub = sineBass();
  sub.envelope = Envelope::held(2, 2);
  // The last note stops at beat 30, not 32. The two beats left are about 2.14 s, just enough for
  // the 2 s release to finish within the composed length.
  const std::vector<MelodyNote> lows = {{"E2", 0, 8}, {"C2", 8, 8}, {"A1", 16, 8}, {"B1", 24, 6}};
  mix(m, render(melody(sub, kBpm, lows)), 0, 0.45f);
  return finish(std::move(m), length, 0.6f, 0.4f, 5);
}

}  // namespace

Buffer calmMusic(int n) {
  switch (n) {
    case 0:
      return orbitDawn();
    case 1:
      return blueMarble();
    case 2:
      return drift();
    // Clip 3 lands here, as does any number outside 0 to 2.
    default:
      return nightSide();
  }
}

}  // namespace content::sounds
