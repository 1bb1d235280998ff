#pragma once
// The services object's sounds, synthesised once per run on first use: the effect bank (indexed as the
// SoundEffects bank is) and the six music clips of the playlists.
#include <array>

#include "engine/audio/AudioClip.h"

namespace content::sounds {

inline constexpr int kBankSize = 15;
inline constexpr int kMusicClips = 6;

/// The clip of every bank slot, by index; empty for the unused slots 1, 11 and for 14 (the music source).
const std::array<vt::AudioClipPtr, kBankSize>& effectBank();
/// The six music clips in playlist order: 0-3 calm (Earth, station), 4-5 fast (asteroid challenge).
const std::array<vt::AudioClipPtr, kMusicClips>& music();

}  // namespace content::sounds
