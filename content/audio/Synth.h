#pragma once
// A small synthesiser for the game's sounds and music: noise with filters and envelopes, tones with envelopes,
// glides and vibrato, chords, note sequences, echo and reverb, and seamless loops. Everything is rendered into
// float buffers at load time and handed to the engine as AudioClips. Rendering is deterministic: noise has its
// own seeds and never touches the game's random generator.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace content::synth {

/// Sample rate of everything the synthesiser makes, Hz.
inline constexpr int kRate = 48000;

/// Samples in [-1, 1], mono or interleaved stereo.
struct Buffer {
  int channels = 1;
  std::vector<float> data;
  /// Sample frames (one sample per channel each).
  size_t frames() const { return data.size() / static_cast<size_t>(channels); }
  /// Length in seconds.
  float seconds() const { return static_cast<float>(frames()) / static_cast<float>(kRate); }
  /// The sample of a channel at a frame.
  float& at(size_t frame, int channel = 0) { return data[frame * static_cast<size_t>(channels) + static_cast<size_t>(channel)]; }
  /// The sample of a channel at a frame.
  float at(size_t frame, int channel = 0) const { return data[frame * static_cast<size_t>(channels) + static_cast<size_t>(channel)]; }
};

/// Silence of `seconds`.
Buffer silence(float seconds, int channels = 1);
/// Adds `src` into `dst` starting at `atSeconds`, growing `dst` as needed; a mono source into a stereo buffer
/// is placed by `pan` (-1 left, 0 centre, 1 right, equal power).
void mix(Buffer& dst, const Buffer& src, float atSeconds = 0, float gain = 1, float pan = 0);
/// A stereo copy of a mono buffer placed by `pan`.
Buffer stereo(const Buffer& mono, float pan = 0);
/// Multiplies every sample.
void gain(Buffer& b, float g);
/// Scales so the loudest sample reaches `peak` (silence stays silent).
void normalize(Buffer& b, float peak = 0.9f);
/// Loudness of the sounding part in dBFS: the RMS over the 50 ms windows within 30 dB of the loudest one, so a
/// short hit and a steady loop that sound alike measure alike (-120 for silence).
float loudnessDb(const Buffer& b);
/// Scales the sound to `db` dBFS of loudnessDb; when its loudest sample would then pass `peak`, the whole
/// sound is lowered to keep it there.
void matchLoudness(Buffer& b, float db, float peak = 0.95f);
/// Ramps the start up from silence over `seconds`.
void fadeIn(Buffer& b, float seconds);
/// Ramps the end down to silence over `seconds`.
void fadeOut(Buffer& b, float seconds);
/// Gentle saturation that rounds off peaks above about 0.7 (keeps dense mixes from clipping harshly).
void softClip(Buffer& b);
/// The finished sound as an engine clip.
vt::AudioClipPtr toClip(const Buffer& b, const std::string& name);

/// Attack-decay-sustain-release, in seconds; `curve` above 1 makes decay and release fall off faster at first.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.1f;
  float sustain = 0.7f;  // level 0-1 held after the decay
  float release = 0.2f;
  float curve = 2.0f;
  /// Level at `t` seconds after the start of a note held for `held` seconds.
  float level(float t, float held) const;
  /// The release actually used: at least 5 ms, because a sound cut off at a non-zero level clicks.
  float releaseSeconds() const { return release > 0.005f ? release : 0.005f; }
  /// A percussive shape: instant attack, then a fall to silence over `seconds`.
  static Envelope hit(float seconds, float curve = 3.0f) { return {0.002f, seconds, 0.0f, 0.0f, curve}; }
  /// An organ-like shape: full while held, short attack and release.
  static Envelope held(float attack = 0.01f, float release = 0.05f) { return {attack, 0.0f, 1.0f, release, 1.0f}; }
};

enum class Wave { Sine, Triangle, Saw, Square };

struct Tone {
  Wave wave = Wave::Sine;
  float frequency = 440;     // Hz
  float glideTo = 0;         // Hz reached at the end of `glideTime` (0: no glide)
  float glideTime = 0;       // seconds
  float vibratoRate = 0;     // Hz
  float vibratoDepth = 0;    // semitones either way
  float vibratoDelay = 0;    // seconds before the vibrato fades in
  float tremoloRate = 0;     // Hz
  float tremoloDepth = 0;    // 0-1
  int voices = 1;            // unison copies spread by `detune`
  float detune = 0;          // cents between the outermost copies
  std::vector<float> partials;  // Sine only: amplitudes of harmonics 1, 2, 3, ... (empty: the pure tone)
  float inharmonic = 0;      // stretches partial n to n * (1 + inharmonic * (n - 1)) for bells and metal
  float brightness = 0;      // low-pass cut-off in Hz applied to the tone (0: none)
  Envelope envelope;
  float gain = 0.5f;
};

/// A note held for `seconds` (the buffer adds the release).
Buffer tone(const Tone& t, float seconds);

enum class NoiseColor { White, Pink, Brown };
enum class Filter { None, LowPass, HighPass, BandPass };

struct Noise {
  NoiseColor color = NoiseColor::White;
  Filter filter = Filter::None;
  float cutoff = 1000;   // Hz at the start
  float cutoffEnd = 0;   // Hz at the end (0: the cut-off stays)
  float resonance = 0.707f;  // filter Q
  Envelope envelope = Envelope::held();
  float gain = 0.5f;
  uint32_t seed = 1;
};

/// Noise held for `seconds` (the buffer adds the release).
Buffer noise(const Noise& n, float seconds);

/// Runs a resonant filter over the buffer, its cut-off moving from `cutoff` to `cutoffEnd` Hz (0: fixed).
void filter(Buffer& b, Filter type, float cutoff, float resonance = 0.707f, float cutoffEnd = 0);
/// Repeats the sound every `delaySeconds`: the first repeat at `wet` of the original, each next `feedback` times
/// the one before (the buffer grows by the repeats).
void echo(Buffer& b, float delaySeconds, float feedback, float wet);
/// A room around the sound (the buffer becomes stereo and grows by the tail): `room` 0-1 size, `wet` 0-1.
void reverb(Buffer& b, float room = 0.6f, float wet = 0.25f, float damping = 0.4f);

/// Frequency in Hz of a MIDI note number (69 = A4 = 440 Hz).
float noteHz(int midi);
/// MIDI number of a note name such as "C4", "F#3", "Bb5"; -1 for a name that is not a note.
int noteNumber(const std::string& name);

namespace chords {
inline const std::vector<int> kMajor{0, 4, 7};
inline const std::vector<int> kMinor{0, 3, 7};
inline const std::vector<int> kMajor7{0, 4, 7, 11};
inline const std::vector<int> kMinor7{0, 3, 7, 10};
inline const std::vector<int> kSus2{0, 2, 7};
inline const std::vector<int> kSus4{0, 5, 7};
}  // namespace chords

/// The notes `root` + each interval played on `instrument`, each `strum` seconds after the one before.
Buffer chord(const Tone& instrument, int rootMidi, const std::vector<int>& intervals, float seconds, float strum = 0);

struct Note {
  float beat;         // start, in beats from the beginning
  float beats;        // held length in beats
  int midi;           // note number
  float velocity = 1; // loudness 0-1
};

struct Sequence {
  float bpm = 100;
  Tone instrument;
  std::vector<Note> notes;
  float lengthBeats = 0;  // 0: up to the end of the last note
  /// Seconds per beat.
  float beatSeconds() const { return 60.0f / bpm; }
};

/// Plays every note of the sequence; the buffer runs to the end of the last release.
Buffer render(const Sequence& s);
/// Plays notes at `bpm` with any voice: `voice(midi, heldSeconds)` makes each note's sound (plucks, drums, ...).
Buffer render(const std::vector<Note>& notes, float bpm, const std::function<Buffer(int midi, float seconds)>& voice);
/// Length of the sequence in seconds (lengthBeats, or the end of the last note).
float lengthSeconds(const Sequence& s);

/// A loop of exactly `loopSeconds` from a rendering that rings on past it: the tail is laid over the start,
/// so the end flows into the beginning as it would from a previous pass.
Buffer wrapLoop(const Buffer& rendered, float loopSeconds);
/// A loop from a steady sound (noise, drones): the last `fadeSeconds` cross-fade into the start.
Buffer crossfadeLoop(const Buffer& b, float fadeSeconds);

}  // namespace content::synth
