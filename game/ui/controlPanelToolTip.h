#pragma once
// The one program-wide tooltip typewriter of the control panels. The level controllers clear it when they hide
// their menus. It types like every toolTyper, except that its start sounds the tick whatever the effects switch.
#include <string>

#include "game/ui/toolTyper.h"

namespace game {

class controlPanelToolTip {
 public:
  static void startTypeWriter(vt::Object* targetGO, const std::string& targetText, float typeRate) {
    typer().startTypeWriter(targetGO, targetText, typeRate);
  }
  static void typeToolTip() { typer().typeToolTip(); }
  static void clearToolTip() { typer().clearToolTip(); }
  static bool isTyping() { return typer().isTyping(); }
  static vt::Object* currentGOTarget() { return typer().currentGOTarget(); }
  static void currentGOTarget(vt::Object* targetGO) { typer().currentGOTarget(targetGO); }

  /// The shared state itself.
  static toolTyper& typer();
};

}  // namespace game
