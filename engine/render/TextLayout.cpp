/*
 * Turns UTF-8 text into placed glyph quads. The text is decoded to code points, broken into lines
 * measured in font pixels, then aligned and scaled to output units; a separate step copies the
 * quads into a batch. Lines are index ranges into the decoded text, so a quad can name the code
 * point it came from.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>

namespace vt {

std::u32string decodeUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    auto b = static_cast<unsigned char>(s[i]);
    int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    // A stray continuation byte, or a sequence cut off by the end of the text, costs one byte and
    // yields one replacement character.
    if (len == 0 || i + len > s.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // Keeps the payload bits of the lead byte. For E2 82 AC the mask is 0x0F, leaving 2; the loop
    // then makes 130 and 8364, which is U+20AC.
    char32_t c = len == 1 ? b : (b & (0xFF >> (len + 1)));
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      auto cb = static_cast<unsigned char>(s[i + k]);
      if ((cb & 0xC0) != 0x80) ok = false;
      c = (c << 6) | (cb & 0x3F);
    }
    out.push_back(ok ? c : 0xFFFD);
    // After a bad sequence only the lead byte is skipped, so C3 41 still yields the 'A'.
    i += ok ? len : 1;
  }
  return out;
}

namespace {

struct Line {
  size_t begin, end;  // code point range
  float width;
};

// Kerning counts only towards a neighbour before `end`. Measuring and placing both use this, so
// line widths agree with pen positions.
float advanceOf(Font& f, const std::u32string& t, size_t i, size_t end) {
  float a = f.glyph(t[i]).advance;
  if (i + 1 < end) a += f.kerning(t[i], t[i + 1]);
  return a;
}

float widthOf(Font& f, const std::u32string& t, size_t b, size_t e) {
  float w = 0;
  for (size_t i = b; i < e; ++i) w += advanceOf(f, t, i, e);
  return w;
}

// Splits into lines at '\n' and, with a wrap width (pixels), at spaces; words wider than a line break anywhere.
std::vector<Line> breakLines(Font& f, const std::u32string& t, float wrap) {
  std::vector<Line> lines;
  size_t start = 0;
  // Runs one past the last character so the end closes a line like '\n' does; empty text therefore
  // gives one empty line.
  for (size_t i = 0; i <= t.size(); ++i) {
    if (i < t.size() && t[i] != U'\n') continue;
    size_t b = start, e = i;
    if (e > b && t[e - 1] == U'\r') --e;
    if (wrap <= 0) {
      lines.push_back({b, e, widthOf(f, t, b, e)});
    } else {
      while (true) {
        float w = 0;
        size_t lastSpace = std::u32string::npos, k = b;
        for (; k < e; ++k) {
          float a = advanceOf(f, t, k, e);
          // With k > b a line takes at least one code point, so the loop advances even when a
          // glyph is wider than the wrap width.
          if (w + a > wrap && k > b) break;
          if (t[k] == U' ') lastSpace = k;
          w += a;
        }
        if (k >= e) {
          lines.push_back({b, e, widthOf(f, t, b, e)});
          break;
        }
        // With advances of 10 and a wrap of 35, "ab cd" overflows at k = 3 and is cut at the
        // space, index 2. The lines become [0, 2) and [3, 5), the space belonging to neither.
        size_t cut = (lastSpace != std::u32string::npos && lastSpace > b) ? lastSpace : k;
        size_t lineEnd = cut;
        while (lineEnd > b && t[lineEnd - 1] == U' ') --lineEnd;
        lines.push_back({b, lineEnd, widthOf(f, t, b, lineEnd)});
        b = cut;
        while (b < e && t[b] == U' ') ++b;
        if (b >= e) break;
      }
    }
    start = i + 1;
  }
  return lines;
}

}  // namespace

TextLayout layoutText(Font& font, std::string_view text, const TextSettings& s) {
  TextLayout out;
  std::u32string t = decodeUtf8(text);
  float scale = s.size / static_cast<float>(font.pixelSize());
  float wrap = s.wrapWidth > 0 ? s.wrapWidth : 0;
  // Font metrics are in pixels, so the wrap width is converted: size 0.1 with a 50 pixel font
  // gives scale 0.002, and a width of 1 becomes 500.
  std::vector<Line> lines = breakLines(font, t, wrap > 0 ? wrap / scale : 0);
  out.lineCount = static_cast<int>(lines.size());
  float lineStep = font.lineHeight() * s.lineSpacing * scale;
  float ascent = font.ascender() * scale, descent = -font.descender() * scale;
  // With ascent 8, descent 2 and step 12, three lines are 34 high; centred, the top is at 17 and
  // the first baseline at 9.
  float blockHeight = ascent + descent + lineStep * std::max(0, out.lineCount - 1);
  bool boxed = s.box.x > 0 || s.box.y > 0;
  float top;
  switch (s.vertical) {
    case VAlign::Top: top = boxed ? s.box.y * 0.5f : 0; break;
    case VAlign::Middle: top = blockHeight * 0.5f; break;
    default: top = boxed ? -s.box.y * 0.5f + blockHeight : blockHeight; break;
  }
  // Without a box both edges are 0, so the formula below gives x = -w for right and -w / 2 for
  // centred lines.
  float left = boxed ? -s.box.x * 0.5f : 0, right = boxed ? s.box.x * 0.5f : 0;
  bool first = true;
  for (size_t li = 0; li < lines.size(); ++li) {
    const Line& ln = lines[li];
    float w = ln.width * scale;
    out.lineWidths.push_back(w);
    float x = s.horizontal == HAlign::Left ? left : s.horizontal == HAlign::Right ? right - w : (left + right - w) * 0.5f;
    float baseline = top - ascent - lineStep * li;
    Vec2 lmin(x, baseline - descent), lmax(x + w, baseline + ascent);
    if (first) out.min = lmin, out.max = lmax, first = false;
    else out.min = glm::min(out.min, lmin), out.max = glm::max(out.max, lmax);
    float pen = x;
    for (size_t i = ln.begin; i < ln.end; ++i) {
      const Glyph& g = font.glyph(t[i]);
      // Glyphs without a picture, such as spaces, add no quad but still move the pen.
      if (g.size.x > 0 && g.size.y > 0) {
        GlyphQuad q;
        q.min = {pen + g.bearing.x * scale, baseline + (g.bearing.y - g.size.y) * scale};
        q.max = {q.min.x + g.size.x * scale, baseline + g.bearing.y * scale};
        q.uvMin = g.uvMin;
        q.uvMax = g.uvMax;
        q.line = static_cast<int>(li);
        q.index = static_cast<int>(i);
        out.quads.push_back(q);
      }
      pen += advanceOf(font, t, i, ln.end) * scale;
    }
  }
  return out;
}

// Existing quads stay in the batch, but its one texture is replaced, so a batch should hold text
// of a single font atlas.
void appendText(QuadBatch& batch, const Font& font, const TextLayout& layout, Color color, const Mat4& m) {
  batch.texture = font.atlas();
  bool identity = m == Mat4(1);
  auto tp = [&](float x, float y) { return identity ? Vec3(x, y, 0) : Vec3(m * Vec4(x, y, 0, 1)); };
  for (const GlyphQuad& q : layout.quads)
    batch.addQuad(tp(q.min.x, q.min.y), tp(q.min.x, q.max.y), tp(q.max.x, q.max.y), tp(q.max.x, q.min.y), q.uvMin,
                  q.uvMax, color);
}

}  // namespace vt
