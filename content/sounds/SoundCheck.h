#pragma once
// The "soundCheck" scene: a listener, a 440 Hz reference tone and three example effects and a music loop on sources, for
// checking the audio path by ear and by measurement (voidtrek --scene soundCheck --audio-out FILE.wav).

namespace content {

/// Registers the scene.
void registerSoundCheck();

}  // namespace content
