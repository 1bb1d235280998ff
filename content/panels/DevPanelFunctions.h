#pragma once
// What the development panel's buttons do, on "controlPanelHandle" beside the panel: flight assist on and off, the
// settings sub-panel with its music, effects and graphics quality switches, and closing. Pointed-at buttons type
// their tooltip out. When the panel starts opening it comes to float in front of the player's head.
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/ui/toolTyper.h"

namespace game {
class genericControlPanelSetup;
class uiManager;
}  // namespace game

namespace content {

class DevPanelFunctions : public vt::Component {
 public:
  vt::Ref<game::genericControlPanelSetup> cpSetup;
  vt::Ref<game::uiManager> switches;
  vt::Ref<vt::Object> head;
  /// Where the panel floats when it opens, metres in the head's frame.
  vt::Vec3 offsetFromHead{0, -0.05f, 1.1f};
  game::toolTyper typer;

  /// The pointer moved onto, off or clicked `btn`.
  void enter(vt::Object* btn);
  void exit(vt::Object* btn);
  void click(vt::Object* btn);

  void update() override;

 private:
  void setDefaults();
  void placeBeforeHead();
  bool defaultsSet_ = false;
  std::string lastStatus_;
  std::map<const vt::Object*, std::string> tipTexts_;
};

}  // namespace content
