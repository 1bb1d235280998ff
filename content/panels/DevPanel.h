#pragma once
// The development scene's control panel, built the way the level panels are: "controlPanelHandle" with the
// generic panel, four buttons with tooltips (flight assist on and off, settings, close) and a settings sub-panel
// of switches (music, sound effects, a radio group of graphics quality). The menu button opens and closes it.
namespace vt {
class World;
class Object;
}  // namespace vt

namespace content {

/// Builds the panel; it finds the player's body and head by name, so build it after the rig.
vt::Object* buildDevPanel(vt::World& world);

}  // namespace content
