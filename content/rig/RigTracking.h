#pragma once
// Moves the rig's anchors to where the VR runtime tracks the head and the hands, each frame, in tracking space
// (the anchors' parent). Without head tracking (desktop) the head is left to the game.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace content {

class RigTracking : public vt::Component {
 public:
  vt::Ref<vt::Object> centerEye;
  vt::Ref<vt::Object> leftEye;
  vt::Ref<vt::Object> rightEye;
  vt::Ref<vt::Object> leftHand;
  vt::Ref<vt::Object> rightHand;
  float eyeSeparation = 0.064f;  // metres

  void start() override;
  void update() override;
};

}  // namespace content
