#pragma once
// A text drawn in its rectangle: content, colour, font size, alignment, several lines and overflow rules.
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayoutCache.h"

namespace vt::ui {

/// Where the lines sit in the rectangle.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
                        LowerCenter, LowerRight };
/// Lines longer than the rectangle's width wrap at spaces, or run on past its edge.
enum class HorizontalOverflow { Wrap, Overflow };
/// Lines below the rectangle's bottom are dropped, or drawn anyway.
enum class VerticalOverflow { Truncate, Overflow };

class Text : public Graphic {
 public:
  Text() : Graphic(Kind::Text) {}
  /// A text showing `s`.
  explicit Text(std::string s) : Graphic(Kind::Text), text_(std::move(s)) {}

  /// The content (UTF-8).
  const std::string& text() const { return text_; }
  /// Sets the content (UTF-8; "\n" starts a new line). Harmless on a hidden or destroyed element.
  void setText(std::string s);
  /// Height of a line of type in canvas units.
  float fontSize() const { return fontSize_; }
  /// Sets the type size in canvas units (negative values are ignored).
  void setFontSize(float s);
  /// Where the lines sit in the rectangle.
  TextAnchor alignment() const { return alignment_; }
  /// Places the lines at a corner, an edge's middle or the centre of the rectangle.
  void setAlignment(TextAnchor a);
  /// Whether long lines wrap at the rectangle's width (the default) or run on.
  HorizontalOverflow horizontalOverflow() const { return horizontal_; }
  /// Sets whether long lines wrap or run on.
  void setHorizontalOverflow(HorizontalOverflow h);
  /// Whether lines below the rectangle are dropped (the default; the first line always stays) or drawn.
  VerticalOverflow verticalOverflow() const { return vertical_; }
  /// Sets whether lines below the rectangle are dropped or drawn.
  void setVerticalOverflow(VerticalOverflow v);
  /// Distance between baselines as a multiple of the font's line height.
  float lineSpacing() const { return lineSpacing_; }
  /// Sets the distance between baselines (multiple of the font's line height).
  void setLineSpacing(float s);
  /// True for the bold face of DejaVu Sans.
  bool bold() const { return bold_; }
  /// Switches between the regular and the bold face.
  void setBold(bool b);

  /// Goes up by one with every change that moves glyphs (content, size, alignment, overflow, face).
  uint64_t layoutRevision() const { return layoutRevision_; }
  /// The glyphs in the object's local frame (canvas units), laid out again only after a change.
  const TextLayout& layout() const { return cache_.layout(*this); }
  /// The font the glyphs come from (known once laid out).
  const FontRef& font() const { return cache_.font(); }

  void describe(JsonLine& j) const override;

 private:
  void changed();
  std::string text_;
  float fontSize_ = 14;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  HorizontalOverflow horizontal_ = HorizontalOverflow::Wrap;
  VerticalOverflow vertical_ = VerticalOverflow::Truncate;
  float lineSpacing_ = 1;
  bool bold_ = false;
  uint64_t layoutRevision_ = 1;
  mutable TextLayoutCache cache_;
};

/// Sets the content of a text that may have been destroyed meanwhile; false when it is gone.
bool setText(const Ref<Text>& t, std::string s);

}  // namespace vt::ui
