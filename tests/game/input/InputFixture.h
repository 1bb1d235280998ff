#pragma once
// A world with a scripted headset, a services object carrying the input component, and the rig's marker.
#include <memory>

#include "engine/core/Input.h"
#include "engine/vr/DesktopVr.h"
#include "engine/vr/SimulatedVr.h"
#include "engine/vr/VrSystem.h"
#include "game/input/uniControllerInput.h"
#include "tests/support/World.h"

namespace game::test {

class InputFixture : public vt::test::WorldTest {
 protected:
  InputFixture() {
    vr = &vt::SimulatedVr::install(world);
  }
  /// Swaps the scripted headset for the desktop stand-in.
  void useDesktop() {
    world.system<vt::VrSystem>()->setRuntime(std::make_unique<vt::DesktopVr>());
    vr = nullptr;
  }
  /// "SFX" with the input component, a rig marker named `rig` (none when empty), started and initialised.
  uniControllerInput& makeInput(const char* rig = "OVR") {
    if (*rig) world.createObject(rig);
    vt::Object* sfx = world.createObject("SFX");
    uci = sfx->addComponent<uniControllerInput>();
    frames(1);
    uci->Init();
    return *uci;
  }
  /// The input kind fixed for the rest of the test.
  void useKind(const char* kind) {
    uci->allowControllerSwitch = false;
    uci->ovrControllerType(kind);
  }
  vt::InputState& keys() { return world.input(); }

  vt::SimulatedVr* vr = nullptr;
  uniControllerInput* uci = nullptr;
};

}  // namespace game::test
