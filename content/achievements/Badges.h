#pragma once
// The achievement badges, drawn procedurally: one picture for each goal of the table and the blank badge,
// registered under "achievements/badges/" + badge name.
#include <string_view>

#include "engine/render/Image.h"

namespace content {

/// Draws the badge of that name (the blank badge for a name it does not know), size x size pixels.
vt::Image drawBadge(std::string_view badge, int size = 128);
/// Registers every badge picture under its resource path.
void registerBadges();

}  // namespace content
