/*
 * Registers a scene builder that puts five synthesised clips on sources under one root object. The
 * test tone and the music are made here, and the other three come from the sound recipes. The
 * music gathers its notes in beats, mixes one instrument after another into a single buffer, and
 * then finishes that buffer as a loop.
 */
#include "content/sounds/SoundCheck.h"

#include "content/audio/Instruments.h"
#include "content/audio/Synth.h"
#include "content/sounds/Recipes.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"

namespace content {
namespace {
using namespace synth;

// Eight bars that loop: pad chords, a bass, a plucked arpeggio, a bell on each new chord, and soft drums.
vt::AudioClipPtr music() {
  const float bpm = 90;
  const int roots[4] = {48, 45, 41, 43};  // C, A, F, G
  const std::vector<int>* shapes[4] = {&chords::kMajor7, &chords::kMinor7, &chords::kMajor7, &chords::kSus4};
  // Seconds per beat, 60 / 90 = 0.667; note lists count in beats, while direct calls to mix and
  // tone take seconds.
  const float beat = 60.0f / bpm;
  Buffer out = silence(0, 2);
  std::vector<Note> bass, arp, kicks, hats;
  for (int bar = 0; bar < 8; ++bar) {
    int chord = bar / 2 % 4, root = roots[chord];
    float at = static_cast<float>(bar) * 4;
    // A chord spans two bars, so the pad and bell enter on even bars only. The pad lasts 8 beats
    // less 0.3 s, about 5.03 s, which ends it before the next chord.
    if (bar % 2 == 0) {
      mix(out, synth::chord(instruments::pad(), root + 12, *shapes[chord], 8 * beat - 0.3f), at * beat, 0.5f, -0.2f);
      Tone b = instruments::bell();
      b.frequency = noteHz(root + 36);
      mix(out, tone(b, 1.5f), at * beat, 0.18f, 0.4f);
    }
    bass.push_back({at, 1.5f, root - 12, 0.9f});
    bass.push_back({at + 2.5f, 1.0f, root - 12 + 7, 0.7f});
    for (int i = 0; i < 8; ++i) {
      // The modulo lets chord shapes of different sizes fill eight steps; the last four steps sit
      // an octave higher.
      int step = (*shapes[chord])[static_cast<size_t>(i) % shapes[chord]->size()] + (i >= 4 ? 12 : 0);
      arp.push_back({at + 0.5f * static_cast<float>(i), 0.5f, root + 24 + step, i % 2 ? 0.5f : 0.7f});
    }
    kicks.push_back({at, 1, 0, 0.8f});
    kicks.push_back({at + 2.5f, 1, 0, 0.5f});
    for (int i = 0; i < 4; ++i) hats.push_back({at + static_cast<float>(i) + 0.5f, 0.25f, 0, 0.4f});
  }
  Sequence bassLine{bpm, instruments::bass(), bass, 32};
  mix(out, render(bassLine), 0, 0.6f);
  mix(out, render(arp, bpm, [](int midi, float) { return instruments::pluck(noteHz(midi), 1.2f, 0.4f, static_cast<uint32_t>(midi)); }),
      0, 0.35f, 0.3f);
  mix(out, render(kicks, bpm, [](int, float) { return instruments::kick(); }), 0, 0.5f);
  mix(out, render(hats, bpm, [](int, float) { return instruments::hat(); }), 0, 0.25f, -0.3f);
  reverb(out, 0.6f, 0.22f);
  // The loop length is the eight bars of four beats, 32 * 0.667 = 21.33 s, whatever tail the notes
  // and reverb leave beyond it.
  Buffer loop = wrapLoop(out, 32 * beat);
  normalize(loop, 0.7f);
  return toClip(loop, "music");
}

vt::AudioClipPtr reference() {
  Tone a;
  a.frequency = 440;
  a.envelope = Envelope::held(0.01f, 0.01f);
  a.gain = 0.5f;
  return toClip(tone(a, 2.0f), "tone440");
}

// The clips are static, so they are synthesised on the first build and shared by later ones. Clips
// and names are matched by index, and the loop test picks thrust (1) and music (4) by position, so
// reordering one list means changing all three.
void buildSoundCheck(vt::World& w) {
  // The example effects are the game's own: the bank's thrust loop, first knock and mission chime.
  static const vt::AudioClipPtr clips[5] = {reference(), toClip(sounds::thrustLoop(), "thrust"),
                                            toClip(sounds::knock(0), "knock"),
                                            toClip(sounds::missionChime(), "chime"), music()};
  vt::Object* root = w.createObject("soundCheck");
  w.createObject("Main Camera", root)->addComponent<vt::AudioListener>();
  const char* names[5] = {"tone440", "thrust", "knock", "chime", "music"};
  for (int i = 0; i < 5; ++i) {
    auto* s = w.createObject(names[i], root)->addComponent<vt::AudioSource>(clips[i]);
    s->loop = i == 1 || i == 4;
  }
  vt::Log::line("sound check ready");
}

}  // namespace

void registerSoundCheck() { vt::Scenes::add("soundCheck", buildSoundCheck); }

}  // namespace content
