// Notes, chords and sequences.
#include <algorithm>
#include <cctype>
#include <cmath>

#include "content/audio/Synth.h"

namespace content::synth {

float noteHz(int midi) { return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f); }

// Reads a letter in either case, an optional # or b, then a whole octave number that may be
// negative. The letter counts semitones up from C and the octave adds twelves, so Bb5 is (5 + 1) *
// 12 + 11 - 1 = 82.
int noteNumber(const std::string& name) {
  static const int kSteps[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2) return -1;
  char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  if (letter < 'A' || letter > 'G') return -1;
  int semis = kSteps[letter - 'A'];
  size_t i = 1;
  if (name[i] == '#') semis += 1, ++i;
  else if (name[i] == 'b') semis -= 1, ++i;
  if (i >= name.size()) return -1;
  int octave = 0;
  bool negative = name[i] == '-';
  if (negative) ++i;
  if (i >= name.size()) return -1;
  for (; i < name.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(name[i]))) return -1;
    octave = octave * 10 + (name[i] - '0');
  }
  if (negative) octave = -octave;
  return (octave + 1) * 12 + semis;
}

Buffer chord(const Tone& instrument, int rootMidi, const std::vector<int>& intervals, float seconds, float strum) {
  Buffer out = silence(0, 1);
  // Dividing by the root of the note count keeps the loudness roughly level as notes are added:
  // four notes play at 0.5 each. The max guards the division for an empty chord.
  float share = 1.0f / std::sqrt(static_cast<float>(std::max<size_t>(1, intervals.size())));
  for (size_t i = 0; i < intervals.size(); ++i) {
    Tone t = instrument;
    float ratio = noteHz(rootMidi + intervals[i]) / instrument.frequency;
    t.frequency = noteHz(rootMidi + intervals[i]);
    // The glide target is in Hz, so it is scaled with the note to keep the same musical interval.
    if (t.glideTo > 0) t.glideTo *= ratio;
    float at = strum * static_cast<float>(i);
    // Later notes are held shorter so that a strummed chord is released together: with 1.6 s and a
    // strum of 0.07, the fourth note starts at 0.21 and is held for 1.39.
    mix(out, tone(t, std::max(0.0f, seconds - at)), at, share);
  }
  return out;
}

float lengthSeconds(const Sequence& s) {
  float beats = s.lengthBeats;
  if (beats <= 0)
    for (const Note& n : s.notes) beats = std::max(beats, n.beat + n.beats);
  return beats * s.beatSeconds();
}

Buffer render(const std::vector<Note>& notes, float bpm, const std::function<Buffer(int, float)>& voice) {
  Buffer out = silence(0, 1);
  const float beat = 60.0f / bpm;
  for (const Note& n : notes) mix(out, voice(n.midi, n.beats * beat), n.beat * beat, std::clamp(n.velocity, 0.0f, 1.0f));
  return out;
}

Buffer render(const Sequence& s) {
  // Starting at the full length keeps a rest after the last note; mix grows the buffer for
  // releases that ring past it.
  Buffer out = silence(lengthSeconds(s), 1);
  for (const Note& n : s.notes) {
    Tone t = s.instrument;
    float ratio = noteHz(n.midi) / s.instrument.frequency;
    t.frequency = noteHz(n.midi);
    if (t.glideTo > 0) t.glideTo *= ratio;
    mix(out, tone(t, n.beats * s.beatSeconds()), n.beat * s.beatSeconds(), std::clamp(n.velocity, 0.0f, 1.0f));
  }
  return out;
}

}  // namespace content::synth
