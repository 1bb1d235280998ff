#pragma once
// AudioListener: the ears of the scene, usually on the main camera. The first enabled one is used.
#include "engine/core/Component.h"

namespace vt {

class AudioListener : public Component {
 public:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace vt
