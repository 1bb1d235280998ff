#include "content/audio/SoundCheck.h"

#include "content/audio/Synth.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"

namespace content {
namespace {
using namespace synth;

// A jetpack hiss: brown rumble under band-passed white noise, steady so it loops without a seam.
vt::AudioClipPtr thrust() {
  Buffer rumble = noise({NoiseColor::Brown, Filter::LowPass, 180, 0, 0.9f, Envelope::held(), 0.7f, 11}, 3.0f);
  Buffer hiss = noise({NoiseColor::White, Filter::BandPass, 1800, 0, 0.8f, Envelope::held(), 0.35f, 12}, 3.0f);
  mix(rumble, hiss);
  Buffer loop = crossfadeLoop(rumble, 0.5f);
  normalize(loop, 0.5f);
  return toClip(loop, "thrust");
}

// A dull knock on a hull: a falling sine thump with a short click of filtered noise.
vt::AudioClipPtr knock() {
  Tone body;
  body.frequency = 160;
  body.glideTo = 70;
  body.glideTime = 0.15f;
  body.envelope = Envelope::hit(0.35f, 2.5f);
  body.gain = 0.9f;
  Buffer b = tone(body, 0.35f);
  mix(b, noise({NoiseColor::White, Filter::BandPass, 2500, 600, 1.2f, Envelope::hit(0.04f), 0.6f, 7}, 0.04f));
  reverb(b, 0.3f, 0.15f);
  normalize(b, 0.7f);
  return toClip(b, "knock");
}

// A soft bell chord (C major with an added ninth), stretched partials, in a large room.
vt::AudioClipPtr chime() {
  Tone bell;
  bell.partials = {1.0f, 0.5f, 0.3f, 0.18f, 0.1f};
  bell.inharmonic = 0.012f;
  bell.envelope = {0.004f, 1.6f, 0.0f, 0.0f, 2.2f};
  bell.vibratoRate = 5.0f;
  bell.vibratoDepth = 0.03f;
  Buffer b = chord(bell, 72, {0, 4, 7, 14}, 1.6f, 0.07f);
  reverb(b, 0.7f, 0.3f);
  normalize(b, 0.6f);
  return toClip(b, "chime");
}

vt::AudioClipPtr reference() {
  Tone a;
  a.frequency = 440;
  a.envelope = Envelope::held(0.01f, 0.01f);
  a.gain = 0.5f;
  return toClip(tone(a, 2.0f), "tone440");
}

void buildSoundCheck(vt::World& w) {
  static const vt::AudioClipPtr clips[4] = {reference(), thrust(), knock(), chime()};
  vt::Object* root = w.createObject("soundCheck");
  w.createObject("Main Camera", root)->addComponent<vt::AudioListener>();
  const char* names[4] = {"tone440", "thrust", "knock", "chime"};
  for (int i = 0; i < 4; ++i) {
    auto* s = w.createObject(names[i], root)->addComponent<vt::AudioSource>(clips[i]);
    s->loop = i == 1;
  }
  vt::Log::line("sound check ready");
}

}  // namespace

void registerSoundCheck() { vt::Scenes::add("soundCheck", buildSoundCheck); }

}  // namespace content
