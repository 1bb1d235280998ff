#include "game/player/astronaughtIK.h"

#include "engine/anim/Animator.h"
#include "engine/anim/HumanoidRig.h"
#include "engine/automation/Json.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/platform/Vr.h"
#include "game/player/playerControl.h"

namespace game {
namespace {

// A pull comes in over about half a second and lets go twice as fast; below this weight the hand is free.
constexpr float kBlendInRate = 2.0f;
constexpr float kBlendOutRate = 4.0f;
constexpr float kDropWeight = 0.05f;
// The model's hips sit in the armature turned a quarter turn back, so this pose holds the body upright.
const vt::Vec3 kHipsEuler{90, 0, 0};

}  // namespace

void astronaughtIK::start() {
  animator = object()->getComponent<vt::Animator>();
  if (vt::Object* handle = vt::find("playerHandle")) playerControl = handle->getComponent<game::playerControl>();
  auto* rig = object()->getComponent<vt::HumanoidRig>();
  astroHips = rig ? rig->bone(vt::bones::kHips) : vt::find(vt::bones::kHips);
  handTarget_right = vt::find("handIKTarget_right");
  handTarget_left = vt::find("handIKTarget_left");
}

void astronaughtIK::onAnimatorIK(int) {
  if (!animator || !IKEnabled) return;
  if (astroHips) {
    astroHips->setLocalPosition(vt::Vec3(0));
    astroHips->setLocalEulerAngles(kHipsEuler);
  }
  IKTargetLeft = IKTargetRight = false;
  chooseTargets();
  blendHand(vt::Hand::Left, IKTargetLeft, leftHandTarget, leftIKWeight);
  blendHand(vt::Hand::Right, IKTargetRight, rightHandTarget, rightIKWeight);
}

void astronaughtIK::chooseTargets() {
  game::playerControl* pc = playerControl.get();
  if (!pc) return;
  if (pc->enableHandToTarget) {
    const std::string& hand = pc->activeGrabHand;
    if (hand == "right" || hand == "both") {
      rightHandTarget = pc->grabTarget;
      IKTargetRight = true;
    }
    if (hand == "left" || hand == "both") {
      leftHandTarget = pc->grabTarget;
      IKTargetLeft = true;
    }
  }
  // At a desk the controller is the mouse: the glove stays where the animation holds it.
  if (pc->enableHandToController && !platform::desktopMode()) {
    if (pc->playerHanded == "Right") {
      rightHandTarget = handTarget_right;
      IKTargetRight = true;
    } else {
      leftHandTarget = handTarget_left;
      IKTargetLeft = true;
    }
  }
}

void astronaughtIK::blendHand(vt::Hand hand, bool hasTarget, vt::Ref<vt::Object>& target, float& weight) {
  vt::Object* goal = target.get();
  if (!goal) return;
  const float dt = vt::Time::deltaTime();
  weight = vt::math::lerp(weight, hasTarget ? 1.0f : 0.0f, (hasTarget ? kBlendInRate : kBlendOutRate) * dt);
  animator->setIKPositionWeight(hand, weight);
  animator->setIKRotationWeight(hand, weight);
  animator->setIKPosition(hand, goal->position());
  animator->setIKRotation(hand, goal->rotation());
  // The last faint pull still holds this pass; from the next one the hand is free.
  if (!hasTarget && weight < kDropWeight) target.reset();
}

void astronaughtIK::describe(vt::JsonLine& j) const {
  j.add("IKEnabled", IKEnabled)
      .add("leftIKWeight", leftIKWeight)
      .add("rightIKWeight", rightIKWeight)
      .add("leftHandTarget", leftHandTarget ? leftHandTarget->name() : std::string())
      .add("rightHandTarget", rightHandTarget ? rightHandTarget->name() : std::string());
}

}  // namespace game
