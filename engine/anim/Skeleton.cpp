/*
 * Creates a humanoid bone tree from fixed offsets meant for a 1.8 m figure and scaled to the
 * wanted height. Parents are made before children, and the names come from the bones constants, so
 * HumanoidRig::bone can find them.
 */
#include "engine/anim/Skeleton.h"

#include "engine/anim/HumanoidRig.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace vt {
namespace {

Object* boneAt(Object* parent, const char* name, const Vec3& offset) {
  Object* b = parent->world().createObject(name, parent);
  b->setLocalPosition(offset);
  return b;
}

}  // namespace

Object* buildHumanoidSkeleton(Object* root, float height) {
  // A height of 0.9 gives 0.5, which halves all the offsets.
  const float k = height / 1.8f;
  Object* hips = boneAt(root, bones::kHips, {0, 0, 0});
  Object* spine = boneAt(hips, bones::kSpine, Vec3(0, 0.10f, 0) * k);
  Object* chest = boneAt(spine, bones::kChest, Vec3(0, 0.22f, 0) * k);
  Object* neck = boneAt(chest, bones::kNeck, Vec3(0, 0.25f, 0) * k);
  boneAt(neck, bones::kHead, Vec3(0, 0.10f, 0) * k);
  for (int side = 0; side < 2; ++side) {
    const float x = side == 0 ? -1.0f : 1.0f;
    Object* shoulder = boneAt(chest, bones::kShoulder[side], Vec3(0.05f * x, 0.20f, 0) * k);
    Object* upper = boneAt(shoulder, bones::kUpperArm[side], Vec3(0.13f * x, 0, 0) * k);
    // The elbow sits about 4.6 cm behind the shoulder-hand line at full size, a bend clear enough
    // for HumanoidRig to follow without its elbow hint.
    Object* lower = boneAt(upper, bones::kLowerArm[side], Vec3(0.02f * x, -0.29f, -0.03f) * k);
    boneAt(lower, bones::kHand[side], Vec3(0, -0.25f, 0.06f) * k);
    Object* thigh = boneAt(hips, bones::kUpperLeg[side], Vec3(0.10f * x, -0.05f, 0) * k);
    Object* shin = boneAt(thigh, bones::kLowerLeg[side], Vec3(0, -0.43f, 0.01f) * k);
    boneAt(shin, bones::kFoot[side], Vec3(0, -0.42f, -0.01f) * k);
  }
  return hips;
}

}  // namespace vt
