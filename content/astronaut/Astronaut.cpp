#include "content/astronaut/Astronaut.h"

#include "content/astronaut/SuitAnimator.h"
#include "content/astronaut/SuitMeshes.h"
#include "content/rig/Rig.h"
#include "engine/anim/Animator.h"
#include "engine/anim/HumanoidRig.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/World.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/player/OVRLaserPointer.h"
#include "game/player/astronaughtIK.h"
#include "game/player/handPushTrigger.h"
#include "game/player/playerControl.h"

namespace content {
namespace {

// Seated in the suit: the hips a little below and behind the seat point, so the eyes (0.6 m above it) are inside
// the helmet.
const vt::Vec3 kHipsAt{0, -0.15f, -0.04f};
// The armature is turned back a quarter turn and the hips forward again (the IK pass holds them there).
const vt::Vec3 kArmatureEuler{-90, 0, 0};
const vt::Vec3 kHipsEuler{90, 0, 0};
constexpr float kPushRadius = 0.06f;  // metres: about the glove

// The glove's wrist sits behind the controller's grip, the fingers round it, the thumb side up.
vt::Vec3 gripOffset(int side) { return {(side == 0 ? -1.0f : 1.0f) * 0.03f, -0.01f, -0.07f}; }
const vt::Vec3 kGripEuler{-90, 0, 0};

vt::Object* pushTrigger(vt::World& w, vt::Object* hand, const char* name) {
  vt::Object* t = w.createObject(name, hand);
  t->setLocalPosition({0, -0.07f, 0});
  auto* sphere = t->addComponent<vt::SphereCollider>();
  sphere->radius = kPushRadius;
  sphere->isTrigger = true;
  t->addComponent<game::handPushTrigger>();
  return t;
}

vt::Object* handTarget(vt::World& w, vt::Object* anchor, const char* name, int side) {
  vt::Object* t = w.createObject(name, anchor);
  t->setLocalPosition(gripOffset(side));
  t->setLocalEulerAngles(kGripEuler);
  return t;
}

// A small ring with a dot: turned along the surface it lies on, it reads the same from any side.
vt::Object* reticle(vt::World& w, vt::Object* parent) {
  vt::Object* r = w.createObject("reticle", parent);
  auto glow = vt::Material::unlit({1, 0.35f, 0.25f, 1});
  vt::Object* ring = w.createObject("reticle_ring", r);
  ring->setLocalEulerAngles({90, 0, 0});
  ring->addComponent<vt::MeshRenderer>(vt::Mesh::torus(0.03f, 0.006f, 24, 8), glow);
  vt::Object* dot = w.createObject("reticle_dot", r);
  dot->addComponent<vt::MeshRenderer>(vt::Mesh::sphere(0.008f, 10, 8), glow);
  return r;
}

}  // namespace

Astronaut buildAstronaut(vt::World& w, const Rig& rig) {
  Astronaut a;
  w.beginBuild();
  a.suiteHandler = w.createObject("suiteHandler", rig.player);
  a.model = w.createObject("astronaut", a.suiteHandler);
  vt::Object* armature = w.createObject("Armature", a.model);
  armature->setLocalPosition(kHipsAt);
  armature->setLocalEulerAngles(kArmatureEuler);
  vt::buildHumanoidSkeleton(armature)->setLocalEulerAngles(kHipsEuler);
  auto* humanoid = a.model->addComponent<vt::HumanoidRig>();
  dressSuit(*humanoid);
  a.animator = a.model->addComponent<vt::Animator>(suitController());
  a.ik = a.model->addComponent<game::astronaughtIK>();
  if (rig.control) rig.control->astroAnim = a.animator;

  a.pushTriggers[0] = pushTrigger(w, humanoid->bone(vt::bones::kHand[0]), game::handPushTrigger::kLeftName);
  a.pushTriggers[1] = pushTrigger(w, humanoid->bone(vt::bones::kHand[1]), game::handPushTrigger::kRightName);
  a.handTargets[0] = handTarget(w, rig.leftHand, "handIKTarget_left", 0);
  a.handTargets[1] = handTarget(w, rig.rightHand, "handIKTarget_right", 1);

  // The pointer must stay awake when the controller model is hidden (the headset's touchpad points with the head),
  // so it hangs from tracking space; its line and reticle are placed in world space each frame.
  rig.pointer->setParent(rig.trackingSpace, false);
  a.reticle = reticle(w, rig.pointer);
  a.laser = rig.pointer->addComponent<game::OVRLaserPointer>();
  w.endBuild();
  return a;
}

}  // namespace content
