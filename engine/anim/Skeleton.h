#pragma once
// A ready-made humanoid bone tree, for models built in code and for tests.
namespace vt {

class Object;

/// Builds the standard bones under `root` (hips at the root's origin, facing +z, arms hanging with the elbows
/// slightly bent back) for a figure of `height` metres, and returns the "Hips" bone.
Object* buildHumanoidSkeleton(Object* root, float height = 1.8f);

}  // namespace vt
