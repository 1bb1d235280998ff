// Audio sources on the loopback output: play, stop, pause, resume, loop, time, order, and a failing device.
#include <gmock/gmock.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "tests/engine/audio/Tone.h"
#include "tests/support/World.h"

namespace vt {
namespace {

// Plays a half-second sine from one source and checks its state as simulated time passes. The
// fixture creates the audio system, then the speaker object and its source; each test then changes
// the source and lets the host run frames. Most checks read isPlaying() and time(), some right
// after a call to show that it acts without waiting for a frame. The last test asks for an output
// device that can't be found and expects the same timing.
class AudioSourceTest : public test::WorldTest {
 protected:
  // No open() here: the sources play on the loopback output unless a test calls open() with its
  // own settings.
  AudioSourceTest() {
    world.ensureSystem<AudioSystem>();
    speaker = world.createObject("speaker");
    source = speaker->addComponent<AudioSource>(test::sineClip(440, 0.5f));
  }
  // The world destroys both objects, so neither pointer may be used after world.destroy(speaker)
  // has taken effect.
  Object* speaker;
  AudioSource* source;
};

TEST_F(AudioSourceTest, PlaysToTheEndOfItsClipThenStops) {
  EXPECT_FALSE(source->isPlaying());
  source->play();
  EXPECT_TRUE(source->isPlaying());
  host.seconds(0.25);
  EXPECT_TRUE(world.system<AudioSystem>()->hasOutput()) << "the loopback mixer, no device needed";
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.25f, 1e-3f);
  // Two steps of 0.25 s add up to exactly the clip's length, so this checks the end at its
  // boundary.
  host.seconds(0.25);
  EXPECT_FALSE(source->isPlaying()) << "a 0.5 s clip is over after 0.5 s";
  EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(AudioSourceTest, PauseHoldsTheTimeResumeGoesOnStopRewinds) {
  source->play();
  host.seconds(0.2);
  source->pause();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(source->isPaused());
  // Twice the clip's length passes while paused, so a clock that kept running would have reached
  // the end.
  host.seconds(1.0);
  EXPECT_NEAR(source->time(), 0.2f, 1e-3f);
  source->resume();
  host.seconds(0.1);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.3f, 1e-3f);
  source->stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0.0f);
  source->unPause();
  EXPECT_FALSE(source->isPlaying()) << "resume does nothing to a stopped source";
}

TEST_F(AudioSourceTest, LoopKeepsPlayingAndWrapsTime) {
  source->loop = true;
  source->play();
  host.seconds(1.2);
  EXPECT_TRUE(source->isPlaying());
  // Two full passes take 1.0 s of the 1.2 s, which leaves 0.2 s into the third.
  EXPECT_NEAR(source->time(), 0.2f, 2e-3f);
  // Clearing loop lets the current pass finish: 0.3 s remain from 0.2 s, and 0.4 s is enough.
  source->loop = false;
  host.seconds(0.4);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsAndPitchSpeedsTheClock) {
  source->play();
  host.seconds(0.3);
  source->play();
  EXPECT_EQ(source->time(), 0.0f);
  source->pitch = 2;
  host.seconds(0.1);
  // At pitch 2, 0.1 s of world time is 0.2 s of clip time.
  EXPECT_NEAR(source->time(), 0.2f, 1e-3f);
  // From 0.45 s only 0.05 s of clip is left, gone in 0.025 s at pitch 2.
  source->setTime(0.45f);
  host.seconds(0.1);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, NewClipStopsTheSourceAndNoClipNeverPlays) {
  source->play();
  frames(2);
  source->setClip(test::sineClip(220, 1));
  EXPECT_FALSE(source->isPlaying());
  source->setClip(nullptr);
  source->play();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, SourcesOfAnObjectKeepTheirOrderAndPlayApart) {
  Object* bank = world.createObject("SFX");
  std::vector<AudioClipPtr> clips;
  for (int i = 0; i < 15; ++i) {
    // Pitch and length both grow with the index, so no two clips are alike; the last is 0.2 + 1.4
    // = 1.6 s long.
    clips.push_back(test::sineClip(200.0f + 20.0f * static_cast<float>(i), 0.2f + 0.1f * static_cast<float>(i)));
    bank->addComponent<AudioSource>(clips.back());
  }
  auto sources = bank->getComponents<AudioSource>();
  ASSERT_EQ(sources.size(), 15u);
  for (size_t i = 0; i < sources.size(); ++i) EXPECT_EQ(sources[i]->clip(), clips[i]) << i;
  sources[3]->play();
  sources[14]->play();
  frames(2);
  EXPECT_FALSE(sources[0]->isPlaying());
  EXPECT_TRUE(sources[3]->isPlaying());
  EXPECT_TRUE(sources[14]->isPlaying());
  EXPECT_NEAR(sources[14]->clip()->length(), 1.6f, 1e-3f);
}

TEST_F(AudioSourceTest, DisablingOrDestroyingStopsTheSound) {
  AudioSystem& audio = *world.system<AudioSystem>();
  source->play();
  frames(1);
  EXPECT_EQ(audio.sourceCount(), 1u);
  source->setEnabled(false);
  EXPECT_FALSE(source->isPlaying());
  // Disabling drops the source from the count at once, with no frame in between.
  EXPECT_EQ(audio.sourceCount(), 0u);
  source->setEnabled(true);
  // Played again so that the destroy below meets a sounding source.
  source->play();
  frames(1);
  world.destroy(speaker);
  frames(2);
  EXPECT_EQ(audio.sourceCount(), 0u);
}

TEST_F(AudioSourceTest, MissingDeviceIsLoggedAndPlayGoesOnSilently) {
  AudioSettings s;
  s.output = AudioSettings::Output::Device;
  s.device = "no such device, surely";
  EXPECT_FALSE(world.system<AudioSystem>()->open(s));
  EXPECT_TRUE(logged("no output device named \"no such device, surely\""));
  EXPECT_TRUE(logged("playing silently"));
  source->play();
  host.seconds(0.25);
  EXPECT_TRUE(source->isPlaying());
  // Together 0.55 s have passed, more than the clip's 0.5 s: the clock runs to the end even
  // without a device.
  host.seconds(0.3);
  EXPECT_FALSE(source->isPlaying());
}

}  // namespace
}  // namespace vt
