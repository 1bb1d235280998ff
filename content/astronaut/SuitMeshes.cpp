/*
 * Hangs the suit's meshes on a finished skeleton: torso first, then an arm and a leg for each
 * side. Nearly all the work goes through part, which makes a child object with a mesh, while limb
 * stretches a capsule between two joints and digit adds a pivot for the glove clips to turn. The
 * parts are children of bones, so they follow the animation with no further code. The rig must
 * already have its bones in place, since limb measures the distance between them. A second call on
 * the same rig would add a second set of parts.
 */
#include "content/astronaut/SuitMeshes.h"

#include <string>

#include "content/astronaut/SuitRig.h"
#include "engine/anim/HumanoidRig.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace content {
namespace {

using vt::Vec3;

// One set of materials per dressSuit call, shared by the parts of both sides. The constructor body
// adds the shine that the plain colours lack.
struct Looks {
  vt::MaterialRef suit = vt::Material::lit({0.92f, 0.92f, 0.89f, 1});
  vt::MaterialRef fabric = vt::Material::lit({0.55f, 0.57f, 0.6f, 1});
  vt::MaterialRef glove = vt::Material::lit({0.86f, 0.86f, 0.83f, 1});
  vt::MaterialRef palm = vt::Material::lit({0.32f, 0.36f, 0.44f, 1});
  vt::MaterialRef metal = vt::Material::lit({0.68f, 0.7f, 0.74f, 1});
  vt::MaterialRef dark = vt::Material::lit({0.14f, 0.14f, 0.16f, 1});
  vt::MaterialRef stripe = vt::Material::lit({0.75f, 0.12f, 0.1f, 1});
  vt::MaterialRef visor = vt::Material::lit({0.55f, 0.42f, 0.12f, 1});
  vt::MaterialRef lampGreen = vt::Material::unlit({0.2f, 0.95f, 0.4f, 1});
  vt::MaterialRef lampAmber = vt::Material::unlit({1, 0.65f, 0.15f, 1});
  Looks() {
    suit->setFloat("_Smoothness", 0.25f);
    metal->setFloat("_Smoothness", 0.8f);
    visor->setFloat("_Smoothness", 0.95f);
    visor->setColor("_SpecColor", {1, 0.85f, 0.5f, 1});
  }
};

// Position, turn and scale are local to the parent. Scale is inherited, so a part hung under a
// stretched one would be stretched as well.
vt::Object* part(vt::Object* parent, const std::string& name, vt::MeshRef mesh, const vt::MaterialRef& mat,
                 Vec3 at = Vec3(0), Vec3 euler = Vec3(0), Vec3 scale = Vec3(1)) {
  vt::Object* o = parent->world().createObject(name, parent);
  o->setLocalPosition(at);
  o->setLocalEulerAngles(euler);
  o->setLocalScale(scale);
  o->addComponent<vt::MeshRenderer>(std::move(mesh), mat);
  return o;
}

// A round segment from a bone to its child bone, so it bends where the joint bends.
void limb(vt::Object* bone, vt::Object* child, float radius, const vt::MaterialRef& mat) {
  // The child must be a direct child of the bone, as its local position serves as the segment's
  // vector, and it must not sit at the bone's origin, or the division by len below fails. The
  // capsule is one radius longer than the gap, so neighbouring segments overlap at the joint and
  // leave no hole when it bends.
  const Vec3 d = child->localPosition();
  const float len = glm::length(d);
  vt::Object* seg = part(bone, bone->name() + "_suit", vt::Mesh::capsule(radius, len + radius, 16, 4), mat, d * 0.5f);
  seg->setLocalRotation(vt::math::fromToRotation({0, 1, 0}, d / len));
}

// A jointed part of the glove: the pivot is the joint the animator turns, the mesh hangs from it.
vt::Object* digit(vt::Object* hand, const std::string& name, Vec3 joint, vt::MeshRef mesh, const vt::MaterialRef& mat,
                  Vec3 meshAt) {
  // The name has to match the one in SuitRig.h, since the glove clips look the pivot up by path.
  // The mesh is offset below it so that it swings about the knuckle: the fingers' box is 0.075
  // long and centred at -0.036, which puts its top edge almost on the pivot.
  vt::Object* pivot = hand->world().createObject(name, hand);
  pivot->setLocalPosition(joint);
  part(pivot, name + "_mesh", std::move(mesh), mat, meshAt);
  return pivot;
}

void dressTorso(const vt::HumanoidRig& rig, const Looks& l) {
  vt::Object* hips = rig.bone(vt::bones::kHips);
  vt::Object* spine = rig.bone(vt::bones::kSpine);
  vt::Object* chest = rig.bone(vt::bones::kChest);
  vt::Object* head = rig.bone(vt::bones::kHead);
  // Turned 90 degrees about z so the capsule lies across the hips.
  part(hips, "suit_pelvis", vt::Mesh::capsule(0.13f, 0.42f), l.suit, {0, 0.02f, 0}, {0, 0, 90});
  part(spine, "suit_waistRing", vt::Mesh::torus(0.165f, 0.022f), l.fabric, {0, 0.02f, 0}, {0, 0, 0}, {1.1f, 1, 0.85f});
  part(spine, "suit_torso", vt::Mesh::capsule(0.17f, 0.58f), l.suit, {0, 0.2f, 0}, {0, 0, 0}, {1.2f, 1, 0.88f});
  // Chest controls: seen when the player looks down.
  vt::Object* controls = part(chest, "suit_chestControls", vt::Mesh::box({0.24f, 0.11f, 0.07f}), l.dark,
                              {0, 0.02f, 0.17f}, {-15, 0, 0});
  // z 0.035 is half the box's depth, so the lamps sit on its front face with half of each sphere
  // showing.
  part(controls, "lamp_1", vt::Mesh::sphere(0.008f, 10, 8), l.lampGreen, {-0.07f, 0.03f, 0.035f});
  part(controls, "lamp_2", vt::Mesh::sphere(0.008f, 10, 8), l.lampAmber, {-0.045f, 0.03f, 0.035f});
  // Knobs at x 0.02, 0.065 and 0.11, to the side of the lamps, turned about x so their flat ends
  // face forward.
  for (int k = 0; k < 3; ++k)
    part(controls, "knob_" + std::to_string(k + 1), vt::Mesh::cylinder(0.014f, 0.02f, 12), l.metal,
         {0.02f + 0.045f * static_cast<float>(k), 0, 0.04f}, {90, 0, 0});
  // Life support on the back.
  vt::Object* pack = part(chest, "suit_backpack", vt::Mesh::box({0.46f, 0.6f, 0.2f}), l.suit, {0, 0.02f, -0.24f});
  part(pack, "backpack_top", vt::Mesh::cylinder(0.06f, 0.4f, 16), l.fabric, {0, 0.3f, -0.02f}, {0, 0, 90});
  // y -0.3 is the pack's bottom face: half of each 0.08 nozzle sticks out below it.
  part(pack, "backpack_thruster.L", vt::Mesh::cylinder(0.03f, 0.08f, 12), l.metal, {-0.17f, -0.3f, -0.03f});
  part(pack, "backpack_thruster.R", vt::Mesh::cylinder(0.03f, 0.08f, 12), l.metal, {0.17f, -0.3f, -0.03f});
  // Helmet with its gold visor. The head camera sits inside, where back faces are not drawn, so it never hides
  // the view.
  vt::Object* helmet = part(head, "helmet", vt::Mesh::sphere(0.17f, 28, 18), l.suit, {0, 0.07f, 0.02f});
  // Smaller than the helmet but moved 0.04 forward, so it reaches z 0.19 against the helmet's 0.17
  // and breaks through at the front alone.
  part(helmet, "visor", vt::Mesh::sphere(0.15f, 28, 18), l.visor, {0, 0.01f, 0.04f}, {0, 0, 0}, {1, 0.85f, 1});
}

// s picks the bones and, through outward, the sign of x: offsets multiplied by out are mirrored
// between the two arms.
void dressArm(const vt::HumanoidRig& rig, int s, const Looks& l) {
  vt::Object* upper = rig.bone(vt::bones::kUpperArm[s]);
  vt::Object* lower = rig.bone(vt::bones::kLowerArm[s]);
  vt::Object* hand = rig.bone(vt::bones::kHand[s]);
  const float out = suit::outward(s);
  part(upper, "suit_shoulder", vt::Mesh::sphere(0.078f, 16, 12), l.suit);
  limb(upper, lower, 0.062f, l.suit);
  part(lower, "suit_elbow", vt::Mesh::sphere(0.06f, 16, 12), l.fabric);
  limb(lower, hand, 0.054f, l.suit);
  // Left arm only, so the x offset is written with its sign: -0.06 is outward there, about at the
  // sleeve's 0.062 radius.
  if (s == 0) part(upper, "suit_flag", vt::Mesh::box({0.01f, 0.05f, 0.07f}), l.stripe, {-0.06f, -0.08f, 0});

  // The glove: palm towards the body's middle, thumb on the front, fingers hanging from the knuckles.
  part(hand, "glove_cuff", vt::Mesh::cylinder(0.056f, 0.05f, 16), l.fabric, {0, 0.01f, 0});
  part(hand, "glove_back", vt::Mesh::box({0.036f, 0.1f, 0.088f}), l.glove, {0.004f * out, -0.055f, 0});
  // On the right hand this plate spans x -0.020 to -0.012 while the glove's back begins at -0.014,
  // so the palm colour stands out on the inner side.
  part(hand, "glove_palm", vt::Mesh::box({0.008f, 0.09f, 0.08f}), l.palm, {-0.016f * out, -0.055f, 0});
  // The finger block ends at z 0.015 and the index begins at 0.018; the gap lets the index stay
  // straight while the others curl.
  digit(hand, suit::fingersName(s), {0, -0.1f, -0.014f}, vt::Mesh::box({0.03f, 0.075f, 0.058f}), l.glove,
        {0, -0.036f, 0});
  digit(hand, suit::indexName(s), {0, -0.1f, 0.03f}, vt::Mesh::box({0.027f, 0.08f, 0.024f}), l.glove,
        {0, -0.038f, 0});
  vt::Object* thumb = digit(hand, suit::thumbName(s), {-0.01f * out, -0.03f, 0.045f},
                            vt::Mesh::capsule(0.014f, 0.07f, 10, 3), l.glove, {0, -0.028f, 0.012f});
  // The slant goes on the mesh, the pivot's first child, because the clips set the pivot's own
  // rotation and would overwrite it there.
  thumb->child(0)->setLocalEulerAngles({25, 0, 0});
}

void dressLeg(const vt::HumanoidRig& rig, int s, const Looks& l) {
  vt::Object* thigh = rig.bone(vt::bones::kUpperLeg[s]);
  vt::Object* shin = rig.bone(vt::bones::kLowerLeg[s]);
  vt::Object* foot = rig.bone(vt::bones::kFoot[s]);
  limb(thigh, shin, 0.085f, l.suit);
  part(shin, "suit_knee", vt::Mesh::sphere(0.075f, 16, 12), l.fabric);
  limb(shin, foot, 0.07f, l.suit);
  part(shin, "suit_shinBand", vt::Mesh::torus(0.072f, 0.012f), l.stripe, {0, -0.12f, 0.005f});
  part(foot, "boot", vt::Mesh::box({0.12f, 0.1f, 0.27f}), l.fabric, {0, -0.03f, 0.06f});
  // The sole's top, at -0.0725, lies inside the boot, whose bottom is at -0.08, so no gap shows
  // between them.
  part(foot, "boot_sole", vt::Mesh::box({0.125f, 0.025f, 0.28f}), l.dark, {0, -0.085f, 0.06f});
}

}  // namespace

// Side 0 is the left in both the bone tables and SuitRig.h; the two must agree or the offsets
// mirror the wrong way.
void dressSuit(const vt::HumanoidRig& rig) {
  const Looks looks;
  dressTorso(rig, looks);
  for (int s = 0; s < 2; ++s) {
    dressArm(rig, s, looks);
    dressLeg(rig, s, looks);
  }
}

}  // namespace content
