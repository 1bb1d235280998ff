/*
 * Moves the player's body from head and controller input and carries out handle grabs. inputStep
 * runs every 0.1 seconds and leaves a force and a torque, which the next fixedUpdate applies and
 * clears. While playerOverridePosition is set, fixedUpdate pulls the body towards the grab pose
 * instead and finally welds it on with a joint. A double click seen in update undoes the grab
 * through releaseHandGrab. An automatic turn started by turnTo runs in fixedUpdate alongside
 * either.
 */
#include "game/player/playerControl.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/automation/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/RigidBody.h"
#include "game/core/SoundEffects.h"
#include "game/input/uniControllerInput.h"

namespace game {

// One handle shared by all instances; awake sets it before start reads the handedness through it.
vt::Ref<uniControllerInput> playerControl::UCI;

namespace {
constexpr float kInputStep = 0.1f;           // seconds between input steps
constexpr float kSpinDeadBand = 0.3f;        // steering rate above which the action counts as a turn
constexpr float kFlightAssistDrag = 3.0f;    // linear and angular drag with flight assist on
constexpr float kPullRate = 0.5f;            // grab pull progress per second
constexpr float kPullFractionScale = 10.0f;  // pull progress / this = the share of the way covered each step
constexpr float kAutoRotateRate = 0.5f;      // share of the turn per second of smoothed frame time
constexpr float kAutoRotateDoneDegrees = 5.0f;
constexpr float kHandFollowMaxDegrees = 80.0f;
constexpr float kDoubleClickSeconds = 0.3f;
const vt::Vec3 kJointAnchor{1.15f, 2.8f, 0.0f};
const char* const kBodyColliders[] = {"colliderLeftHand", "colliderRightHand", "collider_left_leg",
                                      "collider_right_leg"};
}  // namespace

// Brings an angle from 0..360 into the range above -180 up to 180: 350 becomes -10, while 180
// stays 180.
float signedHeadAngle(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }

// Registers the name that start hands to callRepeating; the two strings must match.
playerControl::playerControl() { defineOperation("inputStep", &playerControl::inputStep); }

void playerControl::awake() {
  vt::Object* services = vt::find("SFX");
  UCI = services ? services->getComponent<uniControllerInput>() : nullptr;
}

void playerControl::start() {
  playerRB = object()->getComponent<vt::RigidBody>();
  if (playerRB) playerRB->maxAngularVelocity = maxSpinSpeed;
  vt::Object* services = vt::find("SFX");
  sfx = services ? services->getComponent<SoundEffects>() : nullptr;
  playerInsideShuttle = true;
  grabActive = false;
  allowDoubleClick = true;
  thrustPower = originalThrustPower;
  changeFlightMode("on");
  playerHanded = UCI ? UCI->handed() : "none";
  callRepeating("inputStep", 0, kInputStep);
}

void playerControl::inputStep() {
  if (!UCI) return;
  const vt::Object* body = object();
  const bool forward = UCI->commandThrustForward();
  const bool backwards = UCI->commandThrustBackwards();
  // The pull onto a handle blocks thrust. Once the body is welded playerOverridePosition is false
  // again, and only allowMovement can hold thrust back.
  if ((forward || backwards) && allowMovement && !playerOverridePosition && playerHead) {
    if (!hasThrusted) {
      playEffect(SoundEffects::thrust, true);
      hasThrusted = true;
    }
    // Thrust fades as the head turns away from the body. If maxHeadTurnAngle were 60, a head
    // turned by 15 degrees would give b = 0.75, and 60 or more would give 0; going backwards makes
    // it -0.75. The limit is a divisor here and below, so it must stay above zero.
    const float turned = std::clamp(vt::math::angle(body->forward(), playerHead->forward()), 0.0f, maxHeadTurnAngle);
    float b = 1.0f - turned / maxHeadTurnAngle;
    action = "forward";
    if (backwards) {
      action = "back";
      b = -b;
    }
    const vt::Vec3 head = playerHead->localEulerAngles();
    // Head yaw steers yaw and head pitch steers pitch. With a limit of 60, a yaw of 330 reads as
    // -30 and gives a rate of -0.5. The dead band only picks the name in `action`: smaller rates
    // still produce torque, and "roll" wins when both rates pass it.
    xSpinRate = std::clamp(signedHeadAngle(head.y) / maxHeadTurnAngle, -1.0f, 1.0f);
    if (std::abs(xSpinRate) > kSpinDeadBand) action = "spin";
    ySpinRate = std::clamp(signedHeadAngle(head.x) / maxHeadTurnAngle, -1.0f, 1.0f);
    if (std::abs(ySpinRate) > kSpinDeadBand) action = "roll";
    forceToAdd = body->forward() * b * thrustPower;
    torqueToAdd = vt::Vec3(ySpinRate * maxSpinSpeed, xSpinRate * maxSpinSpeed, 0);
  }
  // Desktop thrust keys are not touchpad presses, so the thrust held counts too; otherwise the thruster would
  // restart and sound its release every step.
  if (hasThrusted && !UCI->touchPadClick() && !forward && !backwards) {
    hasThrusted = false;
    playEffect(SoundEffects::thrustRelease, true);
    playEffect(SoundEffects::thrust, false);
  }
  if (maxDistanceAnchor) {
    const vt::Vec3 toAnchor = maxDistanceAnchor->position() - body->position();
    // Too far out, whatever the input asked for is replaced by a force of length 1 towards the
    // anchor, not scaled by thrustPower, and the body gets no torque.
    if (glm::length(toAnchor) > maxDistance) {
      forceToAdd = glm::normalize(toAnchor);
      torqueToAdd = vt::Vec3(0);
    }
  }
  if (enableHandToTarget && grabTarget &&
      vt::math::angle(body->forward(), grabTarget->position() - body->position()) > kHandFollowMaxDegrees)
    vt::Log::line("Max player hand follow IK angle exceeded");
}

void playerControl::playEffect(int index, bool play) {
  vt::AudioSource* source = sfx ? sfx->source(index) : nullptr;
  if (!source) return;
  if (play)
    source->play();
  else
    source->stop();
}

void playerControl::fixedUpdate() {
  if (!playerRB) return;
  vt::RigidBody& rb = *playerRB;
  // During a pull the force and torque are not applied, and the clearing below drops them, so none
  // is saved up for afterwards.
  if (playerOverridePosition && playerOverrideTargetGO) {
    pullOntoHandle();
  } else {
    if (torqueToAdd != vt::Vec3(0)) rb.addRelativeTorque(torqueToAdd);
    // The thrust acts for this one step. Applied as the velocity change it gives, so the limit below holds after
    // the step too and not only before it.
    if (forceToAdd != vt::Vec3(0)) rb.setVelocity(rb.velocity() + forceToAdd * (vt::Time::fixedDeltaTime() / rb.mass));
  }
  if (targetAutoRotate) autoRotate();
  const vt::Vec3 v = rb.velocity();
  // Shortens the velocity but keeps its direction.
  if (glm::length(v) > speedLimit) rb.setVelocity(glm::normalize(v) * speedLimit);
  // Without this, one input step would go on pushing in each physics step until the next one.
  forceToAdd = vt::Vec3(0);
  torqueToAdd = vt::Vec3(0);
}

void playerControl::pullOntoHandle() {
  grabTransTime += kPullRate * vt::Time::deltaTime();
  // grabTrigger stores the player's own object here, so the start is where the body is now, not
  // where the grab began. After one second progress is 0.5 and t is 0.05: the step covers a
  // twentieth of what is left.
  const vt::Object* from = playerTransformPreGrab ? playerTransformPreGrab.get() : object();
  const float t = grabTransTime / kPullFractionScale;
  playerRB->movePosition(vt::math::slerp(from->position(), playerOverrideTargetGO->position(), t));
  playerRB->moveRotation(vt::math::slerp(from->rotation(), playerOverrideTargetGO->rotation(), t));
  // Progress passes 1 after about two seconds. While an object named "cogPuzzle" is found the weld
  // waits and the pull goes on.
  if (grabTransTime > 1.0f && !vt::find("cogPuzzle")) {
    weldToJointTarget();
    playerOverridePosition = false;
  }
}

void playerControl::weldToJointTarget() {
  if (!jointTarget) return;
  // The joint lives on the target, with the player as its connected body, which is why
  // releaseHandGrab searches jointTarget for it.
  auto* joint = jointTarget->addComponent<vt::ConfigurableJoint>();
  joint->anchor = kJointAnchor;
  joint->lockAll();
  joint->connectedBody = playerRB;
}

void playerControl::autoRotate() {
  // Leftover spin would work against the turn.
  playerRB->setAngularVelocity(vt::Vec3(0));
  const vt::Quat want = vt::math::lookRotation(targetRotation);
  const vt::Quat now = object()->rotation();
  const float t = vt::math::clamp01(kAutoRotateRate * vt::Time::smoothDeltaTime());
  // A quaternion and its negative are the same rotation, so flipping the sign on a negative dot
  // takes the shorter way round. The blend is not of unit length and has to be normalised. With a
  // smoothed frame time of 0.02 s, t is 0.01, a hundredth of the remaining turn; as this slows
  // towards the end, the turn counts as done within 5 degrees.
  playerRB->moveRotation(glm::normalize(glm::lerp(now, glm::dot(now, want) < 0 ? -want : want, t)));
  if (vt::math::angle(object()->forward(), targetRotation) < kAutoRotateDoneDegrees) targetAutoRotate = false;
}

void playerControl::update() {
  if (!UCI || !UCI->touchPadButtonUp() || !allowDoubleClick) return;
  const float now = vt::Time::time();
  // Compares with the previous button release, whose time is replaced afterwards: releases at 10.0
  // and 10.2 let go of the handle, 10.0 and 10.4 do not.
  if (now - clickTime < kDoubleClickSeconds && grabActive) {
    vt::Log::line("release");
    releaseHandGrab();
  }
  clickTime = now;
}

void playerControl::changeFlightMode(const std::string& mode) {
  // Any mode but "off" turns the assist on. The flag is kept even when there is no body to give
  // the drag to.
  flightAssistMode = mode != "off";
  if (!playerRB) return;
  const float drag = flightAssistMode ? kFlightAssistDrag : 0.0f;
  playerRB->drag = drag;
  playerRB->angularDrag = drag;
}

void playerControl::releaseHandGrab() {
  vt::Log::line("trying to release grab hand..");
  // Letting go before the weld finds no joint, and the rest of the grab is still undone.
  if (jointTarget)
    if (auto* joint = jointTarget->getComponent<vt::ConfigurableJoint>()) {
      vt::World::current().destroyNow(joint);
      vt::Log::line("RB joint destroyed");
    }
  for (const char* name : kBodyColliders)
    if (vt::Object* o = vt::find(name))
      if (auto* box = o->getComponent<vt::BoxCollider>()) box->setEnabled(true);
  grabActive = false;
  if (grabText) grabText->setActive(true);
  if (grabReleaseText) grabReleaseText->setActive(false);
  if (astroAnim) {
    if (activeGrabHand == "left") {
      astroAnim->resetTrigger("leftHandGrabHandle");
      astroAnim->setTrigger("leftHandReleaseHandle");
    } else {
      astroAnim->resetTrigger("rightHandGrabHandle");
      astroAnim->setTrigger("rightHandReleaseHandle");
    }
  }
  vt::Log::line(activeGrabHand == "left" ? "resetting leftHandGrabHandle astro animation"
                                         : "resetting rightHandGrabHandle astro animation");
  // Stops a pull still under way; otherwise fixedUpdate would go on and weld the body after the
  // release.
  playerOverridePosition = false;
  // astronaughtIK now loses this target and fades the hand's pull out.
  enableHandToTarget = false;
}

void playerControl::turnTo(vt::Object* target) {
  if (playerInsideShuttle || !target) return;
  // A direction, not a rotation, taken once: a target that moves later is not followed.
  targetRotation = target->position() - object()->position();
  targetAutoRotate = true;
}

void playerControl::killPlayerMotion() {
  if (playerRB) {
    playerRB->setVelocity(vt::Vec3(0));
    playerRB->setAngularVelocity(vt::Vec3(0));
  }
  xSpinRate = ySpinRate = 0;
}

void playerControl::resetPlayerPosition() {
  object()->setPosition(vt::Vec3(0));
  // Has the last word over the world position: under a parent, the body ends at the parent's
  // origin.
  object()->setLocalPosition(vt::Vec3(0));
  object()->setLocalEulerAngles({0, 180, 0});
  killPlayerMotion();
}

void playerControl::pointFinger(bool state, const std::string& finger) {
  const bool right = finger == "right";
  const char* point = right ? "rightHandFingerPoint" : "leftHandFingerPoint";
  const char* end = right ? "rightHandFingerPointEnd" : "leftHandFingerPointEnd";
  if (!astroAnim) return;
  // Cleared in both cases, so an end left pending cannot cut a new pointing gesture short. Any
  // finger but "right" means the left hand.
  astroAnim->resetTrigger(end);
  if (state) {
    astroAnim->resetTrigger(point);
    astroAnim->setTrigger(point);
  } else {
    astroAnim->setTrigger(end);
  }
}

void playerControl::grabControllerAnim(bool state) {
  if (!UCI) return;
  const bool right = UCI->handed() == "Right";
  // Both names are set before the early returns, so they follow the current handedness; anything
  // but "Right" counts as left.
  controllerGrabEndAnim = right ? "rightHandControllerRelease" : "leftHandControllerRelease";
  controllerGrabAnim = right ? "rightHandControllerGrab" : "leftHandControllerGrab";
  const char* anchor = right ? "RightHandAnchor" : "LeftHandAnchor";
  const std::string& kind = UCI->ovrControllerType();
  // With the headset's own touchpad there is no controller to hold: the model is put under the eye
  // anchor and hidden, and no hand animation plays, whatever `state` is.
  if (kind == "gearHeadMountedControl") {
    UCI->changeParentKeepLocalPos(UCI->controllerModel.get(), vt::find("CenterEyeAnchor"));
    if (UCI->controllerModel) UCI->controllerModel->setActive(false);
    return;
  }
  if (kind == "gearTouchController") UCI->changeParentKeepLocalPos(UCI->controllerModel.get(), vt::find(anchor));
  if (!astroAnim) return;
  if (state) {
    astroAnim->resetTrigger(controllerGrabEndAnim);
    astroAnim->setTrigger(controllerGrabAnim);
    vt::Log::line("grab controller anim");
  } else {
    astroAnim->resetTrigger(controllerGrabAnim);
    astroAnim->setTrigger(controllerGrabEndAnim);
    vt::Log::line("release controller anim");
  }
}

void playerControl::describe(vt::JsonLine& j) const {
  j.add("allowMovement", allowMovement)
      .add("action", action)
      .add("xSpinRate", xSpinRate)
      .add("ySpinRate", ySpinRate)
      .add("grabActive", grabActive)
      .add("playerOverridePosition", playerOverridePosition)
      .add("targetAutoRotate", targetAutoRotate);
  if (playerRB) j.add("speed", glm::length(playerRB->velocity()));
}

}  // namespace game
