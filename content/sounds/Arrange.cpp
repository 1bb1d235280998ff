#include "content/sounds/Arrange.h"

#include "content/sounds/Recipes.h"

namespace content::sounds::arrange {

using namespace synth;

Buffer kick(float weight) {
  Tone body;
  body.frequency = 150;
  body.glideTo = 45;
  body.glideTime = 0.12f;
  body.envelope = Envelope::hit(0.32f, 2.5f);
  body.gain = 0.9f * weight;
  Buffer b = tone(body, 0.32f);
  Noise click{.filter = Filter::LowPass, .cutoff = 3000, .resonance = 0.7f, .envelope = Envelope::hit(0.008f, 3),
              .gain = 0.25f * weight, .seed = 7};
  mix(b, noise(click, 0.01f));
  return b;
}

Buffer snare(uint32_t seed) {
  Tone body;
  body.frequency = 190;
  body.glideTo = 160;
  body.glideTime = 0.05f;
  body.envelope = Envelope::hit(0.09f, 3);
  body.gain = 0.45f;
  Buffer b = tone(body, 0.09f);
  Noise rattle{.filter = Filter::BandPass, .cutoff = 2200, .resonance = 0.6f, .envelope = Envelope::hit(0.17f, 3),
               .gain = 0.6f, .seed = seed};
  mix(b, noise(rattle, 0.17f));
  return b;
}

Buffer hat(uint32_t seed, float seconds) {
  Noise n{.filter = Filter::HighPass, .cutoff = 7500, .resonance = 0.9f, .envelope = Envelope::hit(seconds, 3.5f),
          .gain = 0.35f, .seed = seed};
  return noise(n, seconds);
}

void place(Buffer& m, const Buffer& part, float bpm, float beat, float g, float pan) {
  mix(m, part, at(bpm, beat), g, pan);
}

Sequence arpeggio(const Tone& instrument, float bpm, const std::vector<Chord>& chords, float beatsEach,
                  const std::vector<int>& pattern, float step, float velocity) {
  Sequence s;
  s.bpm = bpm;
  s.instrument = instrument;
  float beat = 0;
  for (const Chord& c : chords) {
    const int root = n(c.root);
    const auto& iv = *c.intervals;
    int k = 0;
    for (float b = 0; b < beatsEach - 1e-3f; b += step, ++k) {
      const int idx = pattern[static_cast<size_t>(k) % pattern.size()];
      const int octave = idx / static_cast<int>(iv.size());
      const int note = root + iv[static_cast<size_t>(idx) % iv.size()] + 12 * octave;
      // The first note of each chord leans a little, so the pattern keeps its pulse.
      s.notes.push_back({beat + b, step, note, velocity * (k == 0 ? 1.0f : 0.8f)});
    }
    beat += beatsEach;
  }
  s.lengthBeats = beat;
  return s;
}

Sequence melody(const Tone& instrument, float bpm, const std::vector<MelodyNote>& notes, float offsetBeats) {
  Sequence s;
  s.bpm = bpm;
  s.instrument = instrument;
  for (const MelodyNote& m : notes) s.notes.push_back({m.beat + offsetBeats, m.beats, n(m.note), m.velocity});
  return s;
}

void pads(Buffer& m, const Tone& instrument, float bpm, const std::vector<Chord>& chords, float beatsEach, float g,
          float strum) {
  float beat = 0;
  for (const Chord& c : chords) {
    Tone t = instrument;
    t.frequency = noteHz(n(c.root));
    mix(m, chord(t, n(c.root), *c.intervals, at(bpm, beatsEach), strum), at(bpm, beat), g);
    beat += beatsEach;
  }
}

Buffer finish(Buffer m, float composedSeconds, float room, float wet, float fadeSeconds, float tailSeconds) {
  reverb(m, room, wet);
  // Echoes and the room ring on far past the last note; the playlist waits for the whole clip.
  const size_t keep = static_cast<size_t>((composedSeconds + tailSeconds) * kRate) * static_cast<size_t>(m.channels);
  if (m.data.size() > keep) m.data.resize(keep);
  fadeOut(m, fadeSeconds);
  matchLoudness(m, kMusicLoudnessDb);
  return m;
}

}  // namespace content::sounds::arrange
