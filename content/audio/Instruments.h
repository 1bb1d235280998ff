#pragma once
// Ready-made voices for the synthesiser: tones to put in a Sequence or chord, and sounds that are not plain
// oscillators (a plucked string, drums). Copy a Tone and change what a piece needs.
#include <cstdint>

#include "content/audio/Synth.h"

namespace content::synth::instruments {

/// Warm, slowly swelling chords: three detuned saws under a low-pass.
Tone pad();
/// A struck bell: stretched partials with a long fall.
Tone bell();
/// A round bass: triangle with a quick decay to a soft sustain.
Tone bass();
/// A singing lead: filtered square with a vibrato that comes in after the attack.
Tone lead();
/// A soft organ: the first few harmonics, held.
Tone organ();

/// A plucked string at `hz` ringing for `seconds` (Karplus-Strong); `brightness` 0-1 is how bright the pick is.
Buffer pluck(float hz, float seconds, float brightness = 0.5f, uint32_t seed = 1);
/// A kick drum: a sine that falls in pitch, with a click.
Buffer kick();
/// A snare: a short tone body under band-passed noise.
Buffer snare(uint32_t seed = 1);
/// A hi-hat: high-passed noise, `open` rings longer.
Buffer hat(bool open = false, uint32_t seed = 1);

}  // namespace content::synth::instruments
