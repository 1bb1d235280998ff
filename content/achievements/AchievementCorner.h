#pragma once
// The achievements corner of the development scene: a trophy cabinet of all seventeen frames with its description
// panel, and a notification panel in view.

namespace vt {
class Object;
}

namespace content {

/// Builds the cabinet ("trophyCabinet") beside where the player starts and the notification panel
/// ("notificationPanel") in front of the player's eyes ("CenterEyeAnchor"); both under `parent` when there is no rig.
void buildAchievementCorner(vt::Object* parent);

}  // namespace content
