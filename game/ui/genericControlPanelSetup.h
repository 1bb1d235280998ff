#pragma once
// The floating control panel of the station and asteroid levels, on "controlPanelHandle": up to 20 picture buttons
// (the children of `panelMaster` whose names contain "btn"), opened and closed with the controller's menu button.
// Opening widens the background, then lets the buttons drift in one after another; each button has a normal, a
// pointed-at and a selected look, may remember its selection, and grows a tooltip in while pointed at. A settings
// sub-panel (`uiManager`) can take the tooltip's place. `masterCanvasGO` must sit below this component's object:
// the panel's animations run here and would stop with a hidden object.
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"

namespace game {

class uniControllerInput;
class playerControl;
class uiManager;

class genericControlPanelSetup : public vt::Component {
 public:
  static constexpr int kMaxButtons = 20;
  static constexpr int kNoToolTip = 99;
  /// Resource folder of the button pictures: folder/NAME_normal, NAME_over, NAME_selected.
  static constexpr const char* kButtonFolder = "ISS_level/controlPanelButtons";

  genericControlPanelSetup();
  genericControlPanelSetup(const genericControlPanelSetup&) = default;

  vt::Ref<vt::Object> panelMaster;
  std::array<vt::Ref<vt::Object>, kMaxButtons> buttons;
  std::array<vt::TextureRef, kMaxButtons> buttons_normal, buttons_over, buttons_selected;
  std::array<bool, kMaxButtons> persitent{};
  std::array<vt::Vec3, kMaxButtons> buttonPositions{};
  int numButtons = 0;
  vt::Ref<vt::Object> closePanelButtonGO;
  vt::Ref<vt::Object> titleTextGO;
  vt::Color titleTextColor{1, 1, 1, 1};
  vt::Ref<vt::Object> controlPanelBGPanel;
  float openIconDriftAmount = 50;  // canvas units
  std::string controlPanelStatus = "closed";
  vt::Ref<vt::Object> masterCanvasGO;
  vt::Ref<vt::Object> toolTipBGPanel;
  std::array<vt::Ref<vt::Object>, kMaxButtons> toolTips;
  std::array<vt::Vec3, kMaxButtons> toolTipPositions{};
  int currentToolTipIndex = 0;
  int lastToolTipIndex = 0;
  vt::Color toolTipColor{1, 1, 1, 1};
  vt::Ref<uniControllerInput> UCI;
  vt::Ref<game::playerControl> playerControl;
  bool controlPanelready = false;
  vt::Ref<uiManager> UIManger;
  vt::Ref<vt::Object> settingsPanel;
  bool settingsPanelOpen = true;
  vt::Ref<vt::Object> changingResolutionsMessageGO;
  bool missionCPOpen = false;
  bool allowControlPanel = true;

  /// Opens a closed panel (not while the mission panel has its place or the panel is not allowed).
  void openControlPanel();
  /// Closes an open panel, giving the player movement back.
  void closeControlPanel();
  /// Closes an open panel without touching the pointer or the player's movement.
  void hideControlPanel();

  /// The pointer moved onto `btn`: its pointed-at look and tooltip, if it is clickable.
  void overButton(vt::Object* btn);
  /// The pointer left `btn`: its selected look if remembered, else its normal look.
  void outButton(vt::Object* btn);
  /// `btn` was clicked: its selected look, remembered with `persistentState`; the close button closes the panel.
  void selectButton(vt::Object* btn, bool persistentState);
  /// The normal look, and the selection forgotten.
  void resetButtonToNormal(vt::Object* btn);
  /// Shows (true) or hides the settings sub-panel; showing it again while shown hides it.
  void openSettingsPanel(bool state);
  /// Makes button `buttonID` (1 .. numButtons - 1) clickable or not.
  void enableDisableButton(int buttonID, bool state);
  /// Index of the button named exactly `name`, else 0.
  int findButtonImage(const std::string& name) const;
  /// The last index whose button name contains `name`, else 999.
  int getButtonIndex(const std::string& name) const;

  void start() override;
  void update() override;
  void describe(vt::JsonLine& j) const override;

 private:
  int indexOf(const vt::Object* btn) const;
  bool clickable(int index) const;
  void showPicture(int index, const vt::TextureRef& picture);
  void setButtonColor(int index, vt::Color c);
  void setToolTipAlpha(int index, float alpha);
  void fadeOutToolTip(int index);
  void hideSettings();
  vt::Routine openingAnimation();
  vt::Routine closingAnimation();
  vt::Routine toolTipAnimation();
};

}  // namespace game
