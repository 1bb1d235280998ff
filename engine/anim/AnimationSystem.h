#pragma once
// Evaluates every enabled animator after the frame's updates, then lets each humanoid rig's components set
// hand goals (onAnimatorIK) and solves them.
#include <vector>

#include "engine/core/System.h"

namespace vt {

class World;
class Animator;
class HumanoidRig;

class AnimationSystem : public System {
 public:
  explicit AnimationSystem(World& w) : world_(w) {}
  /// Advances animators by `dt` seconds, runs onAnimatorIK and solves hand IK.
  void animate(float dt) override;
  void componentDestroyed(Component& c) override;

  /// Registers an enabled animator (Animator does this itself).
  void add(Animator* a);
  /// Forgets a disabled or destroyed animator.
  void remove(Animator* a);
  /// Registers an enabled rig (HumanoidRig does this itself).
  void add(HumanoidRig* r);
  /// Forgets a disabled or destroyed rig.
  void remove(HumanoidRig* r);

 private:
  World& world_;
  std::vector<Animator*> animators_, animatorWalk_;
  std::vector<HumanoidRig*> rigs_, rigWalk_;
  std::vector<Component*> hookWalk_;
};

}  // namespace vt
