#pragma once
// The control panels' button pictures ("ISS_level/controlPanelButtons/" + name + "_normal", "_over", "_selected"):
// drawn by the UI toolkit's picture generator, square, with an icon for each panel function the name mentions
// (auto-fly on and off, settings, graphics quality low / medium / high, music, sound effects, missions, quit) and
// the generator's own initial-letter icon for any other name.
#include <string>

#include "engine/core/Math.h"

namespace vt {
class Image;
}

namespace content {

/// Lets the picture generator draw this folder's icons; call once at start-up (again after Pictures::clear()).
void registerButtonPictures();

/// Draws the icon of the function `buttonName` names into min-max (pixels, y down); false when it names none.
bool drawPanelIcon(vt::Image& picture, const std::string& buttonName, vt::Vec2 min, vt::Vec2 max, vt::Color ink);

}  // namespace content
