#pragma once
// The astronaut's animator: a floating, seated body; each arm's push-out; and each glove's poses (relaxed,
// gripping a handle, pointing a finger, holding the controller), behind the trigger names that the player's body
// and the hand triggers fire ("leftHandGrabHandle", "rightHandOut", ...).
#include "engine/anim/AnimatorController.h"

namespace content {

/// The controller every astronaut shares.
vt::ControllerPtr suitController();

}  // namespace content
