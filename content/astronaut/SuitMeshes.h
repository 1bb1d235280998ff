#pragma once
// The suit's looks: white pressure suit, helmet with a gold visor, life-support backpack, chest controls, gloves
// with jointed fingers and boots, each part a mesh on the bone it moves with.
namespace vt {
class Object;
class HumanoidRig;
}  // namespace vt

namespace content {

/// Dresses the skeleton of `rig` (built under the model).
void dressSuit(const vt::HumanoidRig& rig);

}  // namespace content
