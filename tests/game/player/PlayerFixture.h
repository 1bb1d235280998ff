#pragma once
// A world with a scripted headset, the services object with the input component, and a player body with its
// head, set up the way a level controller leaves it.
#include <memory>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/vr/SimulatedVr.h"
#include "engine/vr/VrSystem.h"
#include "game/input/uniControllerInput.h"
#include "game/player/playerControl.h"
#include "tests/support/World.h"

namespace game::test {

class PlayerFixture : public vt::test::WorldTest {
 protected:
  PlayerFixture() {
    vr = &vt::SimulatedVr::install(world);
    vr->setController(vt::VrController::RightRemote);
    world.createObject("OVR");
    uci = world.createObject("SFX")->addComponent<uniControllerInput>();
    player = world.createObject("playerHandle");
    body = player->addComponent<vt::RigidBody>();
    player->addComponent<vt::BoxCollider>()->size = {0.5f, 1.2f, 0.4f};
    head = world.createObject("CenterEyeAnchor", player);
    control = player->addComponent<playerControl>();
    frames(1);
    uci->Init();
    control->playerHead = head;
    control->allowMovement = true;
    frames(1);
  }
  /// Holds the controller's trigger (thrust forward) or its touchpad low down (thrust backwards).
  void thrust(bool forward, bool on = true) {
    vr->setButton(forward ? vt::VrButton::Trigger : vt::VrButton::TouchpadClick, on);
    vr->setAxis({0, forward ? 0.0f : -1.0f});
  }
  float speed() const { return glm::length(body->velocity()); }

  vt::SimulatedVr* vr = nullptr;
  uniControllerInput* uci = nullptr;
  vt::Object* player = nullptr;
  vt::Object* head = nullptr;
  vt::RigidBody* body = nullptr;
  playerControl* control = nullptr;
};

}  // namespace game::test
