// The services object as every run gets it: one "SFX" with the bank, the sound component, the store logic and the
// input abstraction, surviving scene loads, built once.
#include <gtest/gtest.h>

#include <memory>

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

class ServicesTest : public vt::test::WorldTest {
 protected:
  ServicesTest() { vt::Store::setCurrent(std::make_unique<vt::Store>("")); }
  ~ServicesTest() override { vt::Store::setCurrent(nullptr); }
};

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

  ASSERT_EQ(sound->sfx.size(), 15u);
  struct Slot {
    int index;
    const char* clip;
    bool loop;
  };
  const Slot slots[] = {{0, "earthAmbience", true}, {2, "typingTick", true}, {3, "thrust", true},
                        {4, "thrustRelease", false}, {5, "knock1", false},    {10, "knock6", false},
                        {12, "satelliteDamage", false}, {13, "missionChime", false}};
  for (const Slot& s : slots) {
    const vt::AudioSource& source = *sound->sfx[static_cast<size_t>(s.index)];
    ASSERT_TRUE(source.clip()) << s.index;
    EXPECT_EQ(source.clip()->name(), s.clip);
    EXPECT_EQ(source.loop, s.loop) << s.clip;
  }
  EXPECT_FALSE(sound->sfx[14]->loop) << "music plays clip by clip";

  frames(1);
  for (const auto& clip : sound->aClips) EXPECT_TRUE(clip);
  vt::Scenes::add("servicesTestScene", [](vt::World& w) { w.createObject("level"); });
  world.loadSceneNow("servicesTestScene");
  frames(1);
  EXPECT_EQ(world.find("SFX"), sfx);
  EXPECT_EQ(world.findComponents<game::SoundEffects>().size(), 1u);
}

}  // namespace
}  // namespace content
