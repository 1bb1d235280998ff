// SoundEffects: registration of the one services object, the playlists, the music retry and the two switches.
#include "game/core/SoundEffects.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Scenes.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Store.h"
#include "game/core/storedKeys.h"
#include "tests/support/World.h"

namespace game {
namespace {

using vt::AudioClip;
using vt::AudioSource;

// Runs a services object full of silent generated clips on the test host's clock, and reads the
// playlist position, the scheduled calls, the log and the stored switches. Music goes through one
// source of the bank: playMusic starts the clip at nextClip, or schedules itself again when the
// source is busy or the clip is not there. When a clip ends the playlist moves on, within a range
// that depends on the level. The clips are real sample data at 8000 a second, so half a second is
// 4000 zeros, and their length sets the timing of the tests.
vt::AudioClipPtr silentClip(const std::string& name, float seconds) {
  return AudioClip::fromFloat(name, std::vector<float>(static_cast<size_t>(seconds * 8000), 0.0f), 1, 8000);
}

class SoundEffectsTest : public vt::test::WorldTest {
 protected:
  // A store for each test, so a switch saved by one cannot reach the next. It has to be in place
  // before services() is called, as the saved switches are read from it.
  SoundEffectsTest() { vt::Store::setCurrent(std::make_unique<vt::Store>("")); }
  ~SoundEffectsTest() override { vt::Store::setCurrent(nullptr); }

  /// A services object with a 15-source bank and six music clips "m0".."m5" of `musicSeconds` each.
  SoundEffects* services(float musicSeconds = 0.5f, const std::string& name = "SFX") {
    // The sources and clips are added inside the build, so the component finds them all when it
    // fills its bank, which is done by the time services() returns and before any frame.
    world.beginBuild();
    vt::Object* o = world.createObject(name);
    for (int i = 0; i < 15; ++i) {
      auto* s = o->addComponent<AudioSource>(silentClip("bank" + std::to_string(i), 2));
      // The looping ones are those that sound on until stopped; the tests below know 0 as
      // ambience, 2 as typing and 3 as thrust.
      s->loop = i == 0 || i == 2 || i == 3;
    }
    auto* fx = o->addComponent<SoundEffects>();
    vt::AudioClipPtr* slots[] = {&fx->music1, &fx->music2, &fx->music3, &fx->music4, &fx->music5, &fx->music6};
    for (int i = 0; i < 6; ++i) *slots[i] = silentClip("m" + std::to_string(i), musicSeconds);
    world.endBuild();
    return fx;
  }
  AudioSource& music(SoundEffects& fx) { return *fx.sfx.at(SoundEffects::musicSource); }

  /// Runs until `count` music clips have started (restarts included, at most 30 s) and gives their numbers.
  std::vector<int> clipsStarted(SoundEffects& fx, size_t count) {
    std::vector<int> out;
    float lastTime = 0;
    // 30 seconds at 60 frames a second, so a playlist that has stopped ends the loop with a short
    // list instead of hanging.
    for (long f = 0; out.size() < count && f < 30 * 60; ++f) {
      frames(1);
      AudioSource& m = music(fx);
      if (!m.isPlaying()) continue;
      // A start shows as the first clip heard, a changed name, or a time that jumped back, which
      // catches the same clip beginning again. The number is the single digit after the "m", so
      // "m4" gives 4. The source is looked at once a frame, so a clip must last longer than that;
      // half a second is about 30 frames.
      if (out.empty() || m.clip()->name() != "m" + std::to_string(out.back()) || m.time() < lastTime)
        out.push_back(m.clip()->name()[1] - '0');
      lastTime = m.time();
    }
    return out;
  }
};

TEST_F(SoundEffectsTest, TheFirstServicesObjectRegistersStaysAndSurvivesSceneLoads) {
  SoundEffects* fx = services();
  vt::Object* first = fx->object();
  EXPECT_EQ(SoundEffects::SFX.get(), first);
  EXPECT_TRUE(first->persistent());
  EXPECT_EQ(fx->sfx.size(), 15u) << "the bank is filled at once";

  // The Ref turns empty when its object is destroyed, which a plain pointer could not show.
  vt::Ref<SoundEffects> second(services(0.5f, "SFX copy"));
  EXPECT_FALSE(second) << "a second services object goes";
  EXPECT_EQ(world.find("SFX copy"), nullptr);
  EXPECT_EQ(SoundEffects::SFX.get(), first);

  vt::Scenes::add("soundEffectsTestScene", [](vt::World& w) { w.createObject("level"); });
  world.loadSceneNow("soundEffectsTestScene");
  frames(1);
  EXPECT_EQ(world.find("SFX"), first);
  EXPECT_EQ(SoundEffects::SFX.get(), first);
}

TEST_F(SoundEffectsTest, EarthStartsOnOneOfTheFirstThreeAndLoopsFourClips) {
  SoundEffects* fx = services();
  frames(1);
  std::set<int> firsts;
  // With even draws, 40 tries would miss one of the three clips less than once in a million; the
  // seeds are fixed, so the result is the same in each run.
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    vt::Random::seed(seed);
    fx->setCurrentLevel("earth");
    firsts.insert(fx->nextClip);
  }
  EXPECT_EQ(firsts, (std::set<int>{0, 1, 2}));

  // Replaces the random start so that the order is known: 2, 3, then round to 0.
  fx->nextClip = 2;
  fx->playMusic();
  EXPECT_EQ(clipsStarted(*fx, 6), (std::vector<int>{2, 3, 0, 1, 2, 3}));
}

TEST_F(SoundEffectsTest, AsteroidAlternatesFourAndFiveAndTheStationGoesOnFromThere) {
  SoundEffects* fx = services();
  frames(1);
  fx->nextClip = 1;
  // The level name has to be spelled this way to match.
  fx->setCurrentLevel("asteriod");
  EXPECT_EQ(fx->nextClip, 4);
  fx->playMusic();
  EXPECT_EQ(clipsStarted(*fx, 4), (std::vector<int>{4, 5, 4, 5}));
  fx->stopPlayingMusic();
  EXPECT_FALSE(fx->musicPlaying);
  EXPECT_FALSE(music(*fx).isPlaying());
  EXPECT_FALSE(fx->isScheduled("playNextClip"));

  fx->setCurrentLevel("iss");
  // Four clips have started, the last of them 5. nextClip names the clip that is playing and moves
  // on only when the next one is due, so stopping leaves it at 5.
  EXPECT_EQ(fx->nextClip, 5) << "the station keeps the playlist where the asteroid left it";
  fx->playMusic();
  // The station runs through all six clips, so 5 is followed by 0.
  EXPECT_EQ(clipsStarted(*fx, 3), (std::vector<int>{5, 0, 1}));
}

TEST_F(SoundEffectsTest, MusicOffAndOnRestartsTheNextClipFromItsStart) {
  // Ten-second clips cannot end during the two seconds below, so the playlist has no reason of its
  // own to move.
  SoundEffects* fx = services(10);
  frames(1);
  fx->nextClip = 3;
  fx->playMusic();
  host.seconds(2);
  ASSERT_GT(music(*fx).time(), 1.9f);

  fx->toggleMusic();
  EXPECT_FALSE(fx->allowMusic);
  EXPECT_FALSE(music(*fx).isPlaying());
  EXPECT_FALSE(fx->isScheduled("playNextClip"));
  EXPECT_FALSE(fx->isScheduled("playMusic"));
  EXPECT_EQ(vt::Prefs::getString(storedKeys::music), "no");
  EXPECT_TRUE(logged("music off"));
  fx->playNextClip();
  EXPECT_EQ(fx->nextClip, 3) << "with music off the playlist stands still";

  fx->toggleMusic();
  frames(1);
  EXPECT_TRUE(fx->allowMusic);
  EXPECT_EQ(vt::Prefs::getString(storedKeys::music), "yes");
  EXPECT_TRUE(logged("music on"));
  EXPECT_TRUE(music(*fx).isPlaying());
  EXPECT_EQ(music(*fx).clip()->name(), "m3");
  // Under three frames in, so the clip began anew and did not go on from two seconds.
  EXPECT_LT(music(*fx).time(), 0.05f);
}

TEST_F(SoundEffectsTest, ABusyMusicSourceIsRetriedEverySecondUntilItIsFree) {
  SoundEffects* fx = services(10);
  frames(1);
  AudioSource& m = music(*fx);
  // Long enough to keep the source busy until the test stops it.
  m.setClip(silentClip("other", 30));
  m.play();
  fx->nextClip = 1;
  fx->playMusic();
  EXPECT_TRUE(logged("last clip still playing - will try next track in 1 second"));
  EXPECT_FALSE(fx->musicPlaying);
  EXPECT_TRUE(fx->isScheduled("playMusic"));
  EXPECT_EQ(m.clip()->name(), "other");

  // The first try is at 0 seconds and the retry at 1, which makes two log lines; the next is due
  // at 2, after this wait.
  host.seconds(1.5);
  EXPECT_EQ(std::count_if(vt::Log::lines().begin(), vt::Log::lines().end(),
                          [](const std::string& l) { return l.find("last clip still playing") != std::string::npos; }),
            2);
  EXPECT_EQ(m.clip()->name(), "other");
  m.stop();
  // Runs on to 2.5 seconds and so takes in the retry due at 2.
  host.seconds(1);
  EXPECT_TRUE(fx->musicPlaying);
  EXPECT_EQ(m.clip()->name(), "m1");
  EXPECT_TRUE(m.isPlaying());

  // Stopping the music also drops a retry that still waits, so nothing starts after the stop.
  m.setClip(silentClip("other", 30));
  m.play();
  fx->playMusic();
  ASSERT_TRUE(fx->isScheduled("playMusic"));
  fx->stopPlayingMusic();
  EXPECT_FALSE(fx->isScheduled("playMusic"));
  host.seconds(2);
  EXPECT_FALSE(m.isPlaying());
}

TEST_F(SoundEffectsTest, AClipNotReadyYetIsRetriedEverySecondAsABusySourceIs) {
  SoundEffects* fx = services(10);
  frames(1);
  AudioSource& m = music(*fx);
  fx->aClips[1] = nullptr;
  bool ready = false;
  std::vector<int> asked;
  // Notes each request, so the test can count the tries and see which clip number was asked for.
  fx->clipWhenReady = [&](int i) {
    asked.push_back(i);
    return ready ? silentClip("late", 10) : nullptr;
  };
  fx->nextClip = 1;
  fx->playMusic();
  EXPECT_TRUE(logged("music clip 1 is not ready yet - will try again in 1 second"));
  EXPECT_FALSE(fx->musicPlaying);
  EXPECT_FALSE(m.isPlaying());
  EXPECT_TRUE(fx->isScheduled("playMusic"));

  host.seconds(1.5);
  ready = true;
  host.seconds(1);
  // Asked at 0, 1 and 2 seconds. The clip became ready at 1.5, so the third try gets it and no
  // fourth follows.
  EXPECT_EQ(asked, (std::vector<int>{1, 1, 1}));
  EXPECT_TRUE(fx->musicPlaying);
  EXPECT_EQ(m.clip()->name(), "late");
  ASSERT_TRUE(fx->aClips[1]);
  EXPECT_EQ(fx->aClips[1]->name(), "late") << "a clip that arrived is kept";

  // Clips that are there are never asked for.
  fx->stopPlayingMusic();
  fx->nextClip = 2;
  fx->playMusic();
  EXPECT_EQ(m.clip()->name(), "m2");
  EXPECT_EQ(asked.size(), 3u);
}

TEST_F(SoundEffectsTest, EffectsOffStopsAmbienceAndTypingButNotARunningThrust) {
  SoundEffects* fx = services();
  frames(1);
  // No frame runs between here and the checks, so number 5, which does not loop, cannot have ended
  // by itself.
  for (int i : {0, 2, 3, 5}) fx->sfx[static_cast<size_t>(i)]->play();
  fx->toggleSFX();
  EXPECT_FALSE(fx->allowSFX);
  EXPECT_EQ(vt::Prefs::getString(storedKeys::sfx), "no");
  EXPECT_TRUE(logged("SFX off"));
  EXPECT_FALSE(fx->sfx[0]->isPlaying());
  EXPECT_FALSE(fx->sfx[2]->isPlaying());
  EXPECT_TRUE(fx->sfx[3]->isPlaying()) << "thrust";
  EXPECT_TRUE(fx->sfx[5]->isPlaying()) << "a knock already sounding";

  fx->toggleSFX();
  EXPECT_TRUE(fx->allowSFX);
  EXPECT_EQ(vt::Prefs::getString(storedKeys::sfx), "yes");
  EXPECT_TRUE(fx->sfx[0]->isPlaying()) << "ambience back";
  // Switching back on restarts the ambience alone; typing stays silent until something plays it
  // again.
  EXPECT_FALSE(fx->sfx[2]->isPlaying());
}

TEST_F(SoundEffectsTest, TheSwitchesAreReadFromTheStoreOncePerRun) {
  vt::Prefs::setString(storedKeys::music, "no");
  // A stored value that is not "yes" counts as off. Both switches are written before services()
  // because they are read as it starts.
  vt::Prefs::setString(storedKeys::sfx, "anything but yes");
  SoundEffects* fx = services();
  frames(1);
  EXPECT_FALSE(fx->allowMusic);
  EXPECT_FALSE(fx->allowSFX);
  // A level's own effects switch writes the store; this run keeps what it read.
  vt::Prefs::setString(storedKeys::sfx, "yes");
  frames(10);
  EXPECT_FALSE(fx->allowSFX);
}

}  // namespace
}  // namespace game
