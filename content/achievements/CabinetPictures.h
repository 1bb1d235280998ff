#pragma once
// Pictures of the trophy cabinet and the notification panel that are not badges.
#include "engine/render/Image.h"

namespace content {

/// The glowing gold border laid over a frame whose goal is reached (transparent inside).
vt::Image drawFrameGlow(int size = 128);
/// The icon of general messages: a radio mast sending.
vt::Image drawGeneralIcon(int size = 128);

}  // namespace content
