/*
 * Keeps lists of enabled animators and rigs and runs them in a fixed order each frame: undo the
 * previous IK, pose through the animators, then for each rig call the IK hooks and solve. Hooks
 * therefore see the finished animation pose and can set goals on top of it.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/HumanoidRig.h"
#include "engine/core/Object.h"

namespace vt {
namespace {

template <class T>
void addOnce(std::vector<T*>& v, T* p) {
  if (std::find(v.begin(), v.end(), p) == v.end()) v.push_back(p);
}

template <class T>
void erase(std::vector<T*>& v, const Component* p) {
  v.erase(std::remove(v.begin(), v.end(), p), v.end());
}

}  // namespace

void AnimationSystem::add(Animator* a) { addOnce(animators_, a); }
void AnimationSystem::remove(Animator* a) { erase(animators_, a); }
void AnimationSystem::add(HumanoidRig* r) { addOnce(rigs_, r); }
void AnimationSystem::remove(HumanoidRig* r) { erase(rigs_, r); }

// Called for any component; the lists are searched by address alone, so one that is neither
// animator nor rig changes nothing.
void AnimationSystem::componentDestroyed(Component& c) {
  erase(animators_, &c);
  erase(rigs_, &c);
}

void AnimationSystem::animate(float dt) {
  // Walk copies: hooks may create, disable or destroy animated things.
  rigWalk_.assign(rigs_.begin(), rigs_.end());
  for (HumanoidRig* r : rigWalk_)
    if (!r->isDestroyed()) r->undoIK();

  animatorWalk_.assign(animators_.begin(), animators_.end());
  for (Animator* a : animatorWalk_)
    if (a->isActiveAndEnabled()) a->evaluate(dt);

  for (HumanoidRig* r : rigWalk_) {
    if (!r->isActiveAndEnabled()) continue;
    Object* o = r->object();
    hookWalk_.clear();
    for (auto& c : o->components()) hookWalk_.push_back(c.get());
    // The animator is optional: a rig without one, or without a controller, counts as having zero
    // layers.
    Animator* anim = o->getComponent<Animator>();
    int layers = anim && anim->controller() ? static_cast<int>(anim->controller()->layers().size()) : 0;
    bool anyPass = false;
    for (int l = 0; l < layers; ++l) {
      if (!anim->controller()->layers()[static_cast<size_t>(l)].ikPass) continue;
      anyPass = true;
      for (Component* c : hookWalk_)
        if (c->isActiveAndEnabled()) c->onAnimatorIK(l);
    }
    // When no layer asks for an IK pass the hooks still run once, as layer 0, so a rig can be
    // driven without an animator.
    if (!anyPass)
      for (Component* c : hookWalk_)
        if (c->isActiveAndEnabled()) c->onAnimatorIK(0);
    // Checked again because a hook may have disabled the rig.
    if (r->isActiveAndEnabled()) r->solveIK();
  }
}

}  // namespace vt
