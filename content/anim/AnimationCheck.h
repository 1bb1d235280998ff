#pragma once
// The "animationCheck" scene: a door played forwards and backwards by a float, and a humanoid figure that waves
// on a trigger while its left hand reaches for a floating target by IK. For checking animation by script and eye.

namespace content {

/// Registers the scene.
void registerAnimationCheck();

}  // namespace content
