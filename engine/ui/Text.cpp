/*
 * Changes a text's settings and counts the changes that call for a new layout. The setters ignore
 * destroyed elements and equal values, so setting the same text every frame costs no layout;
 * nothing is laid out here, as the cache compares the revision when the glyphs are next asked for.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/automation/Json.h"

namespace vt::ui {

void Text::changed() { ++layoutRevision_; }

void Text::setText(std::string s) {
  if (isDestroyed() || s == text_) return;
  text_ = std::move(s);
  changed();
}

void Text::setFontSize(float s) {
  if (isDestroyed() || !std::isfinite(s) || s < 0 || s == fontSize_) return;
  fontSize_ = s;
  changed();
}

void Text::setAlignment(TextAnchor a) {
  if (isDestroyed() || a == alignment_) return;
  alignment_ = a;
  changed();
}

void Text::setHorizontalOverflow(HorizontalOverflow h) {
  if (isDestroyed() || h == horizontal_) return;
  horizontal_ = h;
  changed();
}

void Text::setVerticalOverflow(VerticalOverflow v) {
  if (isDestroyed() || v == vertical_) return;
  vertical_ = v;
  changed();
}

void Text::setLineSpacing(float s) {
  // Zero and negative spacing pass; truncation then keeps one line.
  if (isDestroyed() || !std::isfinite(s) || s == lineSpacing_) return;
  lineSpacing_ = s;
  changed();
}

void Text::setBold(bool b) {
  if (isDestroyed() || b == bold_) return;
  bold_ = b;
  changed();
}

void Text::describe(JsonLine& j) const {
  Graphic::describe(j);
  if (!j.has("text")) j.add("text", std::string_view(text_));
}

bool setText(const Ref<Text>& t, std::string s) {
  Text* p = t.get();
  if (!p) return false;
  p->setText(std::move(s));
  return true;
}

}  // namespace vt::ui
