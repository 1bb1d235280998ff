// The services object as every run gets it: one "SFX" with the bank, the sound component, the store logic and the
// input abstraction, surviving scene loads, built once.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "content/services/Services.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scenes.h"
#include "engine/storage/Store.h"
#include "game/core/SoundEffects.h"
#include "game/core/dataStore.h"
#include "game/input/uniControllerInput.h"
#include "tests/support/World.h"

namespace content {
namespace {

// Puts a new store in place for each test, so nothing stored carries over to the next. The
// destructor body runs before the base class's, so the store is gone before the base fixture is
// torn down.
class ServicesTest : public vt::test::WorldTest {
 protected:
  ServicesTest() { vt::Store::setCurrent(std::make_unique<vt::Store>("")); }
  ~ServicesTest() override { vt::Store::setCurrent(nullptr); }
};

struct Slot {
  int index;
  const char* clip;
  bool loop;
};
// A sample of the bank, not the whole: slots 1, 6 to 9 and 11 are not looked at, and slot 14, the
// music, is checked separately.
const Slot kSlots[] = {{0, "earthAmbience", true},     {2, "typingTick", true},   {3, "thrust", true},
                       {4, "thrustRelease", false},    {5, "knock1", false},      {10, "knock6", false},
                       {12, "satelliteDamage", false}, {13, "missionChime", false}};

// A failed ASSERT returns from this helper only, and the calling test carries on. The size check
// comes first because the indexing below goes up to 14.
void expectTheBank(const game::SoundEffects& sound) {
  ASSERT_EQ(sound.sfx.size(), 15u);
  for (const Slot& s : kSlots) {
    const vt::AudioSource& source = *sound.sfx[static_cast<size_t>(s.index)];
    ASSERT_TRUE(source.clip()) << s.index;
    EXPECT_EQ(source.clip()->name(), s.clip);
    EXPECT_EQ(source.loop, s.loop) << s.clip;
  }
  EXPECT_FALSE(sound.sfx[14]->loop) << "music plays clip by clip";
}

TEST_F(ServicesTest, OneServicesObjectWithTheBankAndItsThreeComponentsOutlivesSceneLoads) {
  vt::Object* sfx = buildServices(world);
  ASSERT_TRUE(sfx);
  EXPECT_EQ(sfx->name(), "SFX");
  EXPECT_EQ(buildServices(world), sfx) << "built once";
  EXPECT_TRUE(sfx->persistent());
  auto* sound = sfx->getComponent<game::SoundEffects>();
  ASSERT_TRUE(sound);
  EXPECT_TRUE(sfx->getComponent<game::dataStore>());
  EXPECT_TRUE(sfx->getComponent<game::uniControllerInput>());
  expectTheBank(*sound);

  frames(1);
  // A headless run waits for a clip still rendering, so the music starts on the frame it is asked for.
  sound->setCurrentLevel("asteriod");
  sound->playMusic();
  EXPECT_TRUE(sound->musicPlaying);
  ASSERT_TRUE(sound->sfx[14]->clip());
  EXPECT_EQ(sound->sfx[14]->clip()->name(), "music5");
  EXPECT_GE(sound->sfx[14]->clip()->length(), 30.0f);
  vt::Scenes::add("servicesTestScene", [](vt::World& w) { w.createObject("level"); });
  world.loadSceneNow("servicesTestScene");
  frames(1);
  // Comparing addresses tells an object that survived the load from a new one built under the same
  // name; the count below rules out a second one beside it.
  EXPECT_EQ(world.find("SFX"), sfx);
  EXPECT_EQ(world.findComponents<game::SoundEffects>().size(), 1u);
}

TEST_F(ServicesTest, InARealTimeRunTheSoundsArriveWhileItRunsAndEarlyMusicIsRetried) {
  vt::Object* sfx = buildServices(world, SoundTiming::playWhenReady);
  auto* sound = sfx->getComponent<game::SoundEffects>();
  frames(1);
  sound->setCurrentLevel("asteriod");
  sound->playMusic();
  // Half a minute of music cannot have rendered yet.
  EXPECT_TRUE(logged("music clip 4 is not ready yet - will try again in 1 second"));
  EXPECT_FALSE(sound->musicPlaying);

  const vt::AudioSource& music = *sound->sfx[14];
  // The limit keeps the test from hanging if a clip never arrives; the checks after the loop then
  // fail instead.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // Waits for the retried music and for slot 0's clip together, since either may be ready first.
  while (!(music.isPlaying() && sound->sfx[0]->clip()) && std::chrono::steady_clock::now() < deadline) {
    // The frames let the game take up finished clips and retry the music, while the sleep gives
    // the rendering real time to get done.
    frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  expectTheBank(*sound);
  ASSERT_TRUE(music.isPlaying());
  EXPECT_EQ(music.clip()->name(), "music5");
  EXPECT_TRUE(sound->musicPlaying);
}

}  // namespace
}  // namespace content
