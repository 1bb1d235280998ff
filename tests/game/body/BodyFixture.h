#pragma once
// A world with a scripted headset, the services object with the input component, and a player body with
// `playerControl`, set up the way a level controller leaves it.
#include <memory>

#include "engine/physics/RigidBody.h"
#include "engine/vr/DesktopVr.h"
#include "engine/vr/SimulatedVr.h"
#include "engine/vr/VrSystem.h"
#include "game/input/uniControllerInput.h"
#include "game/player/playerControl.h"
#include "tests/support/World.h"

namespace game::test {

class BodyFixture : public vt::test::WorldTest {
 protected:
  BodyFixture() {
    vr = &vt::SimulatedVr::install(world);
    world.createObject("OVR");
    uci = world.createObject("SFX")->addComponent<uniControllerInput>();
    player = world.createObject("playerHandle");
    body = player->addComponent<vt::RigidBody>();
    control = player->addComponent<playerControl>();
    frames(1);
    uci->Init();
  }
  /// The input kind fixed for the rest of the test ("none", "gearTouchController", "gearHeadMountedControl").
  void useKind(const char* kind) {
    uci->allowControllerSwitch = false;
    uci->ovrControllerType(kind);
  }
  /// Swaps the scripted headset for the desktop stand-in.
  void useDesktop() {
    world.system<vt::VrSystem>()->setRuntime(std::make_unique<vt::DesktopVr>());
    vr = nullptr;
  }

  vt::SimulatedVr* vr = nullptr;
  uniControllerInput* uci = nullptr;
  vt::Object* player = nullptr;
  vt::RigidBody* body = nullptr;
  playerControl* control = nullptr;
};

}  // namespace game::test
