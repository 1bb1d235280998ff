/*
 * Bends the arms of a bone hierarchy toward per-hand goals and can take that change back. Each
 * frame needs undoIK first, then the animated pose and the goals, then solveIK, which zeroes the
 * weights so that goals must be set again. The rotations recorded in applied_ by one solve are
 * what the next undo works from.
 */
#include "engine/anim/HumanoidRig.h"

#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/TwoBoneIK.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace vt {
namespace {

// Depth first: a child's whole subtree is searched before its next sibling, and `o` itself is
// never tested.
Object* findDeep(Object* o, std::string_view name) {
  for (Object* c : o->children()) {
    if (c->name() == name) return c;
    if (Object* f = findDeep(c, name)) return f;
  }
  return nullptr;
}

// q and -q are the same rotation, hence the absolute value. The tolerance is about 0.16 degrees.
bool same(const Quat& a, const Quat& b) { return std::fabs(glm::dot(a, b)) > 1.0f - 1e-6f; }

}  // namespace

Object* HumanoidRig::bone(std::string_view name) const { return object() ? findDeep(object(), name) : nullptr; }

bool HumanoidRig::hasArms() const {
  for (int h = 0; h < 2; ++h)
    if (!bone(bones::kUpperArm[h]) || !bone(bones::kLowerArm[h]) || !bone(bones::kHand[h])) return false;
  return true;
}

void HumanoidRig::undoIK() {
  for (size_t h = 0; h < 2; ++h) {
    Applied& ap = applied_[h];
    if (!ap.active) continue;
    // Cleared first so one solve is undone once. Below, a bone that no longer matches `after` was
    // posed by something else and keeps that pose.
    ap.active = false;
    for (size_t k = 0; k < 3; ++k)
      if (Object* b = armCache_[h * 3 + k].get())
        if (same(b->localRotation(), ap.after[k])) b->setLocalRotation(ap.before[k]);
  }
}

void HumanoidRig::solveIK() {
  for (size_t h = 0; h < 2; ++h) solveHand(h);
  for (Goal& g : goals_) g.positionWeight = g.rotationWeight = 0;
}

void HumanoidRig::solveHand(size_t h) {
  const Goal& g = goals_[h];
  if (g.positionWeight <= 0 && g.rotationWeight <= 0) return;
  const char* names[3] = {bones::kUpperArm[h], bones::kLowerArm[h], bones::kHand[h]};
  Object* chain[3];
  for (size_t k = 0; k < 3; ++k) {
    chain[k] = armCache_[h * 3 + k].get();
    if (!chain[k]) {
      chain[k] = bone(names[k]);
      armCache_[h * 3 + k] = Ref<Object>(chain[k]);
    }
    if (!chain[k]) return;
  }
  Object *upper = chain[0], *lower = chain[1], *hand = chain[2];
  Vec3 s = upper->position(), e = lower->position(), w = hand->position();
  float a = glm::length(e - s), b = glm::length(w - e);
  if (a < 1e-5f || b < 1e-5f) return;

  Applied& ap = applied_[h];
  for (size_t k = 0; k < 3; ++k) ap.before[k] = chain[k]->localRotation();

  // Bend the way the animated arm bends; a straight arm uses the hint so the elbow never flips at random.
  Vec3 pole(0);
  Vec3 sw = w - s;
  if (glm::length(sw) > 1e-5f) {
    Vec3 n0 = glm::normalize(sw);
    pole = (e - s) - n0 * glm::dot(e - s, n0);
  }
  // For bones of 0.29 and 0.25 m, an elbow less than 5.4 mm off the shoulder-hand line counts as
  // straight.
  if (glm::length(pole) < 0.01f * (a + b)) pole = object()->transformDirection(g.elbowHint);

  // With a position weight of 0 the target is the hand's present place, so a rotation-only goal
  // leaves the arm where it is.
  Vec3 target = math::lerp(w, g.position, g.positionWeight);
  TwoBoneSolution sol = solveTwoBone(s, a, b, target, pole);
  upper->setRotation(math::fromToRotation(e - s, sol.elbow - s) * upper->rotation());
  // Turning the upper arm moved the elbow and hand, so both are read again before the lower arm is
  // aimed.
  Vec3 e2 = lower->position();
  lower->setRotation(math::fromToRotation(hand->position() - e2, sol.end - e2) * lower->rotation());
  if (g.rotationWeight > 0) hand->setRotation(math::slerp(hand->rotation(), g.rotation, g.rotationWeight));

  for (size_t k = 0; k < 3; ++k) ap.after[k] = chain[k]->localRotation();
  ap.active = true;
}

void HumanoidRig::onEnable() { world().ensureSystem<AnimationSystem>().add(this); }

void HumanoidRig::onDisable() {
  if (auto* s = world().system<AnimationSystem>()) s->remove(this);
}

}  // namespace vt
