#pragma once
// Text drawn into a picture in memory (procedural pictures with labels: button faces, badges), from the glyphs
// the font has already rasterised into its atlas.
#include "engine/render/Image.h"
#include "engine/render/TextLayout.h"

namespace vt {

/// Draws a layout made in pixel units (y up) into `picture` in `ink`, the layout's origin at pixel `origin`
/// (x right, y down from the top row). Glyphs are sampled from the font's atlas with their coverage as alpha.
void drawText(Image& picture, const Font& font, const TextLayout& layout, Vec2 origin, Color ink);

}  // namespace vt
