/*
 * Joins the camera rig to the player's body and enables input, movement and the astronaut's IK,
 * looking each of them up by name or type.
 */
#include "content/sandbox/SandboxController.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/input/uniControllerInput.h"
#include "game/player/astronaughtIK.h"
#include "game/player/playerControl.h"

namespace content {

void SandboxController::start() {
  vt::Object* services = vt::find("SFX");
  auto* input = services ? services->getComponent<game::uniControllerInput>() : nullptr;
  // Done before the check below, so input is initialised even in a scene without a player or rig.
  if (input) input->Init();
  vt::Object* player = vt::find("playerHandle");
  vt::Object* rig = vt::find("OVRCameraRig");
  if (!player || !rig) return;
  rig->setParent(player);
  // Zeroed after parenting, because local values count from the current parent; this puts the
  // rig's origin on the body's.
  rig->setLocalPosition(vt::Vec3(0));
  rig->setLocalRotation(vt::math::identity());
  if (auto* control = player->getComponent<game::playerControl>()) {
    control->playerHead = vt::find("CenterEyeAnchor");
    control->allowMovement = true;
  }
  if (auto* ik = player->getComponentInChildren<game::astronaughtIK>()) ik->IKEnabled = true;
  vt::Log::line("sandbox flight ready");
}

}  // namespace content
