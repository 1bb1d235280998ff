#pragma once
// The achievements corner of the development scene: a trophy cabinet of all seventeen frames with its description
// panel, and a notification panel in view.

namespace vt {
class Object;
}

namespace content {

/// Builds the cabinet ("trophyCabinet") and the notification panel ("notificationPanel") under `parent`.
void buildAchievementCorner(vt::Object* parent);

}  // namespace content
