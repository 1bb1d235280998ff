#pragma once
// A settings panel of switch buttons that unfolds vertically when opened. A switch is an object with at least three
// children: child 0 its "off" look, child 1 its "on" look, child 2 its hover look. The switches under a parent whose
// name contains "group" form a radio group: turning one on turns the others off.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace game {

class uiManager : public vt::Component {
 public:
  uiManager();
  uiManager(const uiManager&) = default;

  std::vector<vt::Ref<vt::Object>> tr;  // every object under the panel, the panel included
  std::string panelStatus = "closed";   // "closed", "opening", "open", "closing"
  float panelYSize = 1;                 // the panel's full vertical scale

  /// Flips the switch named `name` (in a radio group: turns it on and its siblings off); true when a switch of
  /// that name shows its "on" look afterwards.
  bool toggle(const std::string& name);
  /// Shows or hides the hover look of every switch named `name`.
  void toggleOver(const std::string& name, bool over);
  /// Unfolds (true) or folds (false) the panel over 1/6 s.
  void openSettingsPanel(bool open);

  void awake() override;
  void onDisable() override;
  void describe(vt::JsonLine& j) const override;

 private:
  vt::Routine fold(float startHeight, float endHeight);
  void setHeight(float y);
};

}  // namespace game
