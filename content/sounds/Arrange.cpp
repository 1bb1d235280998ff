/*
 * Turns chords and notes given in beats into note sequences and timed mixes, then finishes the
 * piece. Recipes render the `Sequence` from `arpeggio` or `melody` themselves, while `pads` and
 * `place` mix straight into the buffer they are given. `finish` comes last, because it cuts, fades
 * and levels the whole mix.
 */
#include "content/sounds/Arrange.h"

#include "content/sounds/Recipes.h"

namespace content::sounds::arrange {

using namespace synth;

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
    // The small margin keeps rounding in `b` from adding a note at the very end of the chord.
    for (float b = 0; b < beatsEach - 1e-3f; b += step, ++k) {
      // The pattern restarts on each chord and must not be empty. With three intervals, index 4
      // gives octave 4 / 3 = 1 and interval 4 % 3 = 1: the chord's second note, 12 semitones up.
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
  // `lengthBeats` keeps its default here, unlike in `arpeggio`.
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
  // The order matters: the room has to ring before the cut, the fade has to follow the cut to end
  // in silence, and the loudness is matched on what remains.
  reverb(m, room, wet);
  // Echoes and the room ring on far past the last note; the playlist waits for the whole clip.
  const size_t keep = static_cast<size_t>((composedSeconds + tailSeconds) * kRate) * static_cast<size_t>(m.channels);
  if (m.data.size() > keep) m.data.resize(keep);
  fadeOut(m, fadeSeconds);
  matchLoudness(m, kMusicLoudnessDb);
  return m;
}

}  // namespace content::sounds::arrange
