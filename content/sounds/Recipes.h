#pragma once
// Synthesis recipes of the services object's sounds, each a finished buffer at the bank's common loudness.
#include "content/audio/Synth.h"

namespace content::sounds {

// --- effects ---
/// Earth orbit ambience: a seamless 8 s loop of deep rumble and air.
synth::Buffer earthAmbience();
/// Typewriter chatter: a seamless loop of quick ticks, played while text types.
synth::Buffer typingTick();
/// Jetpack thrust: a seamless 3 s loop of hiss over a low roar.
synth::Buffer thrustLoop();
/// The valve closing when thrust stops: a short falling hiss.
synth::Buffer thrustRelease();
/// Collision knock `n` (0-5): six hollow metal hits of different size and material.
synth::Buffer knock(int n);
/// Electrical crackle of a damaged satellite.
synth::Buffer satelliteDamage();
/// Rising bell chime of a mission result.
synth::Buffer missionChime();

// --- music ---
/// Calm music clip `n` (0-3), at least 30 s.
synth::Buffer calmMusic(int n);
/// Fast music clip `n` (4 or 5), at least 30 s.
synth::Buffer fastMusic(int n);

/// Loudness every bank sound is matched to (RMS over its sounding part), dBFS.
inline constexpr float kEffectLoudnessDb = -20;
/// Loudness of the music clips, dBFS.
inline constexpr float kMusicLoudnessDb = -20;

}  // namespace content::sounds
