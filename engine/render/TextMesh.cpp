/*
 * Keeps the glyph quads of a text and hands them to each frame. Drawing and measuring both pass
 * through a rebuild that lays the text out again only when a setting differs from the values last
 * built. Placement, layer and order don't affect the layout, so they are refreshed at every
 * collect.
 */
#include "engine/render/TextMesh.h"

#include "engine/automation/Json.h"
#include "engine/core/Object.h"

namespace vt {

TextMesh::TextMesh(const TextMesh& o)
    : RenderComponent(o),
      text(o.text),
      size(o.size),
      color(o.color),
      alignment(o.alignment),
      anchor(o.anchor),
      lineSpacing(o.lineSpacing),
      wrapWidth(o.wrapWidth),
      fontPath(o.fontPath),
      sortingOrder(o.sortingOrder) {}

void TextMesh::rebuild() {
  // A new layout-relevant setting must be compared here and stored below, or changing it would
  // have no effect.
  if (builtText_ == text && builtFont_ == fontPath && builtSize_ == size && builtSpacing_ == lineSpacing &&
      builtWrap_ == wrapWidth && builtAlign_ == alignment && builtAnchor_ == anchor && builtColor_ == color)
    return;
  // Held here: the font cache keeps fonts only while someone uses them.
  if (!font_ || builtFont_ != fontPath) font_ = fontPath.empty() ? Font::defaultFont() : Font::load(fontPath);
  Font* font = font_.get();
  TextSettings s;
  s.size = size;
  s.horizontal = alignment;
  s.vertical = anchor;
  s.lineSpacing = lineSpacing;
  s.wrapWidth = wrapWidth;
  TextLayout layout = layoutText(*font, text, s);
  // appendText adds to the batch, so the old glyphs have to go first.
  batch_.vertices.clear();
  appendText(batch_, *font, layout, color);
  bounds_ = layout.size();
  builtText_ = text;
  builtFont_ = fontPath;
  builtSize_ = size;
  builtSpacing_ = lineSpacing;
  builtWrap_ = wrapWidth;
  builtAlign_ = alignment;
  builtAnchor_ = anchor;
  builtColor_ = color;
}

Vec2 TextMesh::bounds() {
  rebuild();
  return bounds_;
}

void TextMesh::collect(FrameContent& frame) {
  if (text.empty()) return;
  rebuild();
  batch_.transform = object()->localToWorld();
  batch_.layer = object()->layer();
  batch_.order = sortingOrder;
  // The frame receives a pointer to the member, so this component must outlive the frame's use of
  // it.
  frame.quads.push_back(&batch_);
}

void TextMesh::describe(JsonLine& line) const {
  // A "text" entry already on the line is kept.
  if (!line.has("text")) line.add("text", text);
}

}  // namespace vt
