#pragma once
// The astronaut's arms: each IK pass of the model's animator pins the hips and pulls each hand towards its
// target, the hand-held controller for the hand that holds it or the handle the player reaches for, fading the
// pull in and out so a hand never snaps.
#include "engine/anim/Hand.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace vt {
class Animator;
}

namespace game {

class playerControl;

class astronaughtIK : public vt::Component {
 public:
  vt::Ref<vt::Animator> animator;
  vt::Ref<game::playerControl> playerControl;
  bool IKEnabled = false;
  vt::Ref<vt::Object> astroHips;
  vt::Ref<vt::Object> handTarget_right;
  vt::Ref<vt::Object> handTarget_left;
  vt::Ref<vt::Object> rightHandTarget;
  vt::Ref<vt::Object> leftHandTarget;
  bool IKTargetRight = false;
  bool IKTargetLeft = false;
  float rightIKWeight = 0;
  float leftIKWeight = 0;

  void start() override;
  void onAnimatorIK(int layer) override;
  void describe(vt::JsonLine& j) const override;

 private:
  void chooseTargets();
  void blendHand(vt::Hand hand, bool hasTarget, vt::Ref<vt::Object>& target, float& weight);
};

}  // namespace game
