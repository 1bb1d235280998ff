#pragma once
// Two-bone inverse kinematics (shoulder, elbow, hand) on world positions.
#include "engine/core/Math.h"

namespace vt {

struct TwoBoneSolution {
  Vec3 elbow;      // new elbow position, world
  Vec3 end;        // where the hand ends up: the goal, or the nearest point of a stretched arm
  bool reached;    // the goal was within reach
};

/// Places the elbow so the chain root -> elbow -> end reaches `goal`, bending toward `pole` (a world direction
/// from the root-goal line; its part along that line is ignored). Unreachable goals give a straight arm aimed at
/// the goal; goals closer than the bones allow give the most folded arm. Lengths in metres.
TwoBoneSolution solveTwoBone(const Vec3& root, float upperLength, float lowerLength, const Vec3& goal, const Vec3& pole);

}  // namespace vt
