#pragma once
// A humanoid skeleton: named bone objects under the rig's object, and per-hand IK goals solved each frame
// after the animators (components of the rig's object set the goals in onAnimatorIK).
#include <array>
#include <string>
#include <string_view>

#include "engine/anim/Hand.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace vt {

namespace bones {
inline constexpr const char* kHips = "Hips";
inline constexpr const char* kSpine = "Spine";
inline constexpr const char* kChest = "Chest";
inline constexpr const char* kNeck = "Neck";
inline constexpr const char* kHead = "Head";
inline constexpr const char* kShoulder[2] = {"Shoulder.L", "Shoulder.R"};
inline constexpr const char* kUpperArm[2] = {"UpperArm.L", "UpperArm.R"};
inline constexpr const char* kLowerArm[2] = {"LowerArm.L", "LowerArm.R"};
inline constexpr const char* kHand[2] = {"Hand.L", "Hand.R"};
inline constexpr const char* kUpperLeg[2] = {"UpperLeg.L", "UpperLeg.R"};
inline constexpr const char* kLowerLeg[2] = {"LowerLeg.L", "LowerLeg.R"};
inline constexpr const char* kFoot[2] = {"Foot.L", "Foot.R"};
}  // namespace bones

class HumanoidRig : public Component {
 public:
  /// The descendant bone with that name ("Hips", "UpperArm.L", ...), or nullptr.
  Object* bone(std::string_view name) const;
  /// True when both arms have their three bones.
  bool hasArms() const;

  /// Goal position of a hand, world metres. Goals hold for the current frame; set them in every onAnimatorIK.
  void setIKPosition(Hand h, const Vec3& worldPosition) { goal(h).position = worldPosition; }
  /// Goal rotation of a hand, world.
  void setIKRotation(Hand h, const Quat& worldRotation) { goal(h).rotation = worldRotation; }
  /// How far the hand moves from its animated place to the goal, 0-1.
  void setIKPositionWeight(Hand h, float w) { goal(h).positionWeight = math::clamp01(w); }
  /// How far the hand turns from its animated rotation to the goal's, 0-1.
  void setIKRotationWeight(Hand h, float w) { goal(h).rotationWeight = math::clamp01(w); }
  /// The hand's goal position this frame, world metres.
  Vec3 ikPosition(Hand h) const { return goal(h).position; }
  /// The hand's goal rotation this frame, world space.
  Quat ikRotation(Hand h) const { return goal(h).rotation; }
  /// The hand's position weight this frame, 0-1.
  float ikPositionWeight(Hand h) const { return goal(h).positionWeight; }
  /// The hand's rotation weight this frame, 0-1.
  float ikRotationWeight(Hand h) const { return goal(h).rotationWeight; }
  /// Direction the elbow bends toward when the animated arm is straight, in the rig object's axes.
  void setElbowHint(Hand h, const Vec3& direction) { goal(h).elbowHint = direction; }

  /// Puts the arm bones back to their animated pose where IK moved them last frame and nothing else did since.
  void undoIK();
  /// Solves both hands' goals, then clears the weights for the next frame.
  void solveIK();

  void onEnable() override;
  void onDisable() override;

 private:
  struct Goal {
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    float positionWeight = 0;
    float rotationWeight = 0;
    Vec3 elbowHint{0, -1, -0.5f};
  };
  struct Applied {  // what IK wrote, and what it overwrote, so the next frame starts from the animated pose
    bool active = false;
    std::array<Quat, 3> before{}, after{};
  };
  Goal& goal(Hand h) { return goals_[static_cast<size_t>(h)]; }
  const Goal& goal(Hand h) const { return goals_[static_cast<size_t>(h)]; }
  void solveHand(size_t hand);

  std::array<Goal, 2> goals_{Goal{{0, 0, 0}, {1, 0, 0, 0}, 0, 0, {-0.3f, -1, -0.6f}},
                             Goal{{0, 0, 0}, {1, 0, 0, 0}, 0, 0, {0.3f, -1, -0.6f}}};
  std::array<Applied, 2> applied_{};
  mutable std::array<Ref<Object>, 3 * 2> armCache_{};
};

}  // namespace vt
