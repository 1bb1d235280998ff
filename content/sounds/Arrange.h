#pragma once
// Small helpers the music recipes share: a beat grid, chord progressions and the final mix-down.
#include <string>
#include <vector>

#include "content/audio/Synth.h"

namespace content::sounds::arrange {

/// A chord of a progression: root note name ("D3") and intervals in semitones.
struct Chord {
  const char* root;
  const std::vector<int>* intervals;
};

/// Seconds at a beat of a tempo.
inline float at(float bpm, float beat) { return beat * 60.0f / bpm; }
/// MIDI number of a note name; the recipes only use valid names.
inline int n(const char* name) { return synth::noteNumber(name); }

/// Adds a mono part into the stereo mix at a beat, placed by `pan`.
void place(synth::Buffer& mix, const synth::Buffer& part, float bpm, float beat, float gain = 1, float pan = 0);
/// A sequence on `instrument` that plays every chord of `chords` for `beatsEach` beats, the notes of each
/// chord one after another in `pattern` (indices into the chord's notes, 12 added per wrap), `step` beats apart.
synth::Sequence arpeggio(const synth::Tone& instrument, float bpm, const std::vector<Chord>& chords, float beatsEach,
                         const std::vector<int>& pattern, float step, float velocity = 1);
/// A sequence of melody notes: {note name, start beat, beats}.
struct MelodyNote {
  const char* note;
  float beat, beats;
  float velocity = 1;
};
synth::Sequence melody(const synth::Tone& instrument, float bpm, const std::vector<MelodyNote>& notes,
                       float offsetBeats = 0);
/// The chords held on `instrument` for `beatsEach` beats each, into the mix.
void pads(synth::Buffer& mix, const synth::Tone& instrument, float bpm, const std::vector<Chord>& chords,
          float beatsEach, float gain, float strum = 0);

/// The piece in a room, cut `tailSeconds` after its `composedSeconds` and faded to silence over its last
/// `fadeSeconds`, at the common loudness.
synth::Buffer finish(synth::Buffer mix, float composedSeconds, float room, float wet, float fadeSeconds,
                     float tailSeconds = 2.5f);

}  // namespace content::sounds::arrange
