#pragma once
// The development scene's stand-in for a level controller: on its first frame it does what every level
// controller does with the input and the rig, then lets the player fly.
#include "engine/core/Component.h"

namespace content {

class SandboxController : public vt::Component {
 public:
  void start() override;
};

}  // namespace content
