#pragma once
// On the camera rig: while this component is enabled the headset's own system menu may open. Level controllers
// disable it while their menus are open, so one button press does not open both.
#include "engine/core/Component.h"

namespace game {

class systemMenu : public vt::Component {
 public:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace game
