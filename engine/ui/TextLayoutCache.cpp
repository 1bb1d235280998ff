/*
 * Lays out a text's glyphs and keeps them until the text's revision, the rectangle or the
 * rectangle's revision changes. On a miss it picks the font, turns the text's settings into layout
 * settings, drops lines that do not fit, and moves the result from box-centred space into the
 * object's frame. The returned reference points at the cache's own member, so the next rebuild
 * overwrites what it shows.
 */
#include "engine/ui/TextLayoutCache.h"

#include <cmath>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"

namespace vt::ui {
namespace {

// The bold face is looked for beside the regular one; a default path without that file name gives
// the regular font.
FontRef fontFor(bool bold) {
  if (!bold) return Font::defaultFont();
  std::string path = Font::defaultPath();
  auto at = path.rfind("DejaVuSans.ttf");
  if (at == std::string::npos) return Font::defaultFont();
  return Font::load(path.replace(at, std::string::npos, "DejaVuSans-Bold.ttf"));
}

TextSettings settingsFor(const Text& t, Vec2 box) {
  TextSettings s;
  s.size = t.fontSize();
  s.lineSpacing = t.lineSpacing();
  s.box = box;
  s.wrapWidth = t.horizontalOverflow() == HorizontalOverflow::Wrap ? box.x : 0;
  // Relies on TextAnchor listing its values row by row: LowerCenter is 7, so 7 % 3 = 1 gives
  // Center and 7 / 3 = 2 gives Bottom.
  int a = static_cast<int>(t.alignment());
  static const HAlign h[3] = {HAlign::Left, HAlign::Center, HAlign::Right};
  static const VAlign v[3] = {VAlign::Top, VAlign::Middle, VAlign::Bottom};
  s.horizontal = h[a % 3];
  s.vertical = v[a / 3];
  return s;
}

// `count` is in code points, not bytes. Trailing spaces and line breaks are dropped, so a cut just
// after "\n" leaves no empty last line.
std::string encodeUtf8(const std::u32string& s, size_t count) {
  std::string out;
  for (size_t i = 0; i < count && i < s.size(); ++i) {
    char32_t c = s[i];
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  while (!out.empty() && (out.back() == ' ' || out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

// Lines whose full height fits the box; the first line always stays, so a box drawn a little too low for its
// type still shows its text.
int linesThatFit(const Font& f, const TextSettings& s) {
  float scale = s.size / static_cast<float>(f.pixelSize());
  float first = (f.ascender() - f.descender()) * scale;
  float step = f.lineHeight() * s.lineSpacing * scale;
  // Also keeps a zero or negative step out of the division below.
  if (step <= 0 || s.box.y <= first) return 1;
  // With a first line of 20, a step of 24 and a box of 68 this gives 1 + 2 = 3; the small addition
  // keeps rounding from losing a line that fits exactly.
  return 1 + static_cast<int>(std::floor((s.box.y - first) / step + 1e-4f));
}

}  // namespace

const TextLayout& TextLayoutCache::layout(const Text& t) {
  const UIRect* r = t.object()->getComponent<UIRect>();
  uint64_t rectRev = r ? r->revision() : 0;
  // The rectangle's address is compared too, since two rectangles can have equal revisions.
  if (font_ && textRevision_ == t.layoutRevision() && rect_ == r && rectRevision_ == rectRev) return layout_;
  textRevision_ = t.layoutRevision();
  rect_ = r;
  rectRevision_ = rectRev;
  font_ = fontFor(t.bold());

  Vec2 box = r ? r->size() : Vec2(0);
  Vec2 centre = r ? r->localCenter() : Vec2(0);
  TextSettings s = settingsFor(t, box);
  layout_ = layoutText(*font_, t.text(), s);
  // A box without height, or no rectangle at all, turns truncation off.
  if (t.verticalOverflow() == VerticalOverflow::Truncate && box.y > 0) {
    int keep = linesThatFit(*font_, s);
    if (layout_.lineCount > keep) {
      // Cut the text before the first glyph of the first line that does not fit and lay the rest out again,
      // so middle and bottom alignment place the lines that remain.
      size_t cut = 0;
      for (const GlyphQuad& q : layout_.quads)
        if (q.line >= keep) {
          cut = static_cast<size_t>(q.index);
          break;
        }
      // A cut of 0 means no glyph was found past the kept lines, and the full layout stays.
      if (cut > 0) layout_ = layoutText(*font_, encodeUtf8(decodeUtf8(t.text()), cut), s);
    }
  }
  for (GlyphQuad& q : layout_.quads) {
    q.min += centre;
    q.max += centre;
  }
  layout_.min += centre;
  layout_.max += centre;
  return layout_;
}

}  // namespace vt::ui
