#pragma once
// The player's own body, as the head camera sees it: the astronaut model under "suiteHandler" on the player body,
// its hand trigger volumes, the IK hand targets that follow the real controllers, and the laser pointer's reticle.
#include <array>

namespace vt {
class World;
class Object;
class Animator;
}  // namespace vt

namespace game {
class astronaughtIK;
class OVRLaserPointer;
}  // namespace game

namespace content {

struct Rig;

struct Astronaut {
  vt::Object* suiteHandler = nullptr;  // "suiteHandler", under "playerHandle"
  vt::Object* model = nullptr;         // "astronaut": its first child, with the animator
  vt::Animator* animator = nullptr;
  game::astronaughtIK* ik = nullptr;
  std::array<vt::Object*, 2> pushTriggers{};  // "leftHandPushTrigger", "rightHandPushTrigger"
  std::array<vt::Object*, 2> handTargets{};   // "handIKTarget_left", "handIKTarget_right"
  vt::Object* reticle = nullptr;              // "reticle"
  game::OVRLaserPointer* laser = nullptr;
};

/// Puts the astronaut into the rig's player body and makes the rig's pointer a laser pointer.
Astronaut buildAstronaut(vt::World& w, const Rig& rig);

}  // namespace content
