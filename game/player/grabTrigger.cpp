/*
 * A hand entering the volume is first checked by refuses, then the grab is written into
 * playerControl: the hand, its IK target, the pose to pull to and the object to weld to. From that
 * state playerControl does the pull, the weld and the release. grabActive keeps other handles from
 * starting a second grab meanwhile.
 */
#include "game/player/grabTrigger.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "game/earth/satelliteMeshCollider.h"
#include "game/missions/missions.h"
#include "game/player/handPushTrigger.h"
#include "game/player/playerControl.h"

namespace game {
namespace {

// The hands and feet would push against what is held, so they are off while a grab lasts.
const char* const kBodyColliders[] = {"colliderLeftHand", "colliderRightHand", "collider_left_leg",
                                      "collider_right_leg"};

void show(const vt::Ref<vt::Object>& o, bool on) {
  if (o) o->setActive(on);
}

}  // namespace

void grabTrigger::start() {
  playerHandle = vt::find("playerHandle");
  playerControl = playerHandle ? playerHandle->getComponent<game::playerControl>() : nullptr;
  show(letGoText, false);
}

bool grabTrigger::refuses(const vt::Collider& other) const {
  if (!playerControl || playerControl->grabActive || missions::missionEnding) return true;
  // The handle sits on a mount on the satellite: its grandparent.
  vt::Object* mount = object()->parent();
  vt::Object* satellite = mount ? mount->parent() : nullptr;
  // A handle with no such satellite above it skips the landing check.
  if (auto* s = satellite ? satellite->getComponent<satelliteMeshCollider>() : nullptr; s && s->hasLanded) return true;
  return !handPushTrigger::isHandTrigger(other.object()->name());
}

void grabTrigger::onTriggerEnter(vt::Collider& other) {
  if (refuses(other)) return;
  game::playerControl& pc = *playerControl;
  const bool left = other.object()->name() == handPushTrigger::kLeftName;
  pc.activeGrabHand = left ? "left" : "right";
  pc.grabTarget = left ? targetIK_left : targetIK_right;
  pc.enableHandToTarget = true;
  // Progress left over from an earlier grab would be past the weld threshold and weld the body
  // before it was pulled.
  pc.grabTransTime = 0;
  pc.grabActive = true;
  pc.playerTransformPreGrab = playerHandle;

  for (const char* name : kBodyColliders)
    if (vt::Object* o = vt::find(name))
      if (auto* box = o->getComponent<vt::BoxCollider>()) box->setEnabled(false);

  show(letGoText, true);
  show(grabText, false);
  // releaseHandGrab needs these later: it looks for the joint on jointTarget and swaps the two
  // hints back.
  pc.jointTarget = targetRigidBody;
  pc.grabText = grabText;
  pc.grabReleaseText = letGoText;
  pc.playerOverridePosition = true;
  pc.playerOverrideTargetGO = playerAnchor;

  const std::string side = left ? "left" : "right";
  if (pc.astroAnim) {
    // A release trigger still pending for this hand would otherwise compete with the grab.
    pc.astroAnim->resetTrigger(side + "HandReleaseHandle");
    pc.astroAnim->setTrigger(side + "HandGrabHandle");
  }
  vt::Log::line("triggering " + side + "HandGrabHandle astro animation");
  pc.killPlayerMotion();
}

}  // namespace game
