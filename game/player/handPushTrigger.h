#pragma once
// On the trigger volumes at the astronaut's hands, "leftHandPushTrigger" and "rightHandPushTrigger": a hand that
// touches something pushes out with that arm. Every reach, grab and button zone recognises the hands by these names.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace vt {
class Animator;
}

namespace game {

class handPushTrigger : public vt::Component {
 public:
  static constexpr const char* kLeftName = "leftHandPushTrigger";
  static constexpr const char* kRightName = "rightHandPushTrigger";
  /// True when `name` is one of the two hand trigger volumes.
  static bool isHandTrigger(const std::string& name) { return name == kLeftName || name == kRightName; }

  vt::Ref<vt::Animator> anim;

  void start() override;
  void onTriggerEnter(vt::Collider& other) override;
};

}  // namespace game
