// The thruster sounds of the input step: the thrust loop starts once when thrust begins and the release sound
// plays when the control is let go, through the sound component's effect bank.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/vr/DesktopVr.h"
#include "game/core/SoundEffects.h"
#include "tests/game/player/PlayerFixture.h"

namespace game::test {
namespace {

class ThrustSound : public PlayerFixture {
 protected:
  ThrustSound() {
    vt::Object* services = uci->object();
    const auto clip = vt::AudioClip::fromFloat("tone", std::vector<float>(44100, 0.1f), 1, 44100);
    for (int i = 0; i < 15; ++i) {
      auto* s = services->addComponent<vt::AudioSource>(clip);
      s->loop = i == SoundEffects::thrust;
    }
    sounds = services->addComponent<SoundEffects>();
    sounds->init();
    control->sfx = sounds;
  }
  vt::AudioSource* source(int i) { return sounds->source(i); }
  SoundEffects* sounds = nullptr;
};

TEST_F(ThrustSound, loopWhileThrustingThenTheRelease) {
  // With the controller's trigger, then with the desktop's Up Arrow, which is no touchpad press.
  for (bool desktop : {false, true}) {
    auto hold = [&](bool on) {
      if (desktop)
        world.input().setKey(vt::Key::UpArrow, on);
      else
        thrust(true, on);
    };
    if (desktop) world.system<vt::VrSystem>()->setRuntime(std::make_unique<vt::DesktopVr>());
    hold(true);
    host.seconds(0.35);
    EXPECT_TRUE(source(SoundEffects::thrust)->isPlaying()) << desktop;
    EXPECT_FALSE(source(SoundEffects::thrustRelease)->isPlaying()) << desktop;
    EXPECT_GT(source(SoundEffects::thrust)->time(), 0.25f) << "started once, not restarted each step";
    hold(false);
    host.seconds(0.15);
    EXPECT_FALSE(source(SoundEffects::thrust)->isPlaying()) << desktop;
    EXPECT_TRUE(source(SoundEffects::thrustRelease)->isPlaying()) << desktop;
    host.seconds(1.5);
  }
}

}  // namespace
}  // namespace game::test
