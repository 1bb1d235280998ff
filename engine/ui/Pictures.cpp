/*
 * Finds or makes button pictures and keeps them in one store shared by the whole program. get()
 * tries the kept texture, a resource file, the folder's maker and last draw(), which builds frame,
 * icon and label from the name. The result is kept under its full path, so painters, makers and
 * sizes must be registered before the first request they affect; later ones change nothing for
 * that name until clear(), which forgets them too.
 */
#include "engine/ui/Pictures.h"

#include <algorithm>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/render/TextPicture.h"

namespace vt::ui {
namespace {

// Pictures are keyed by folder and name together, the three others by folder alone.
struct Store {
  std::map<std::string, TextureRef> pictures;
  std::map<std::string, IconPainter> painters;
  std::map<std::string, PictureMaker> makers;
  std::map<std::string, std::pair<int, int>> sizes;
};
Store& store() {
  static Store s;
  return s;
}

// Put before the path in a drawn texture's name; isDrawn recognises such textures by it alone.
constexpr const char* kDrawnPrefix = "drawn:";

struct Palette {
  Color frame, fill, iconFill, ink;
};

Palette paletteOf(Look l) {
  switch (l) {
    case Look::Over: return {{0.55f, 0.95f, 1, 1}, {0.10f, 0.27f, 0.42f, 1}, {0.16f, 0.38f, 0.56f, 1}, {1, 1, 1, 1}};
    case Look::Selected:
      return {{1, 0.72f, 0.22f, 1}, {0.30f, 0.20f, 0.06f, 1}, {0.45f, 0.30f, 0.08f, 1}, {1, 0.95f, 0.82f, 1}};
    case Look::Disabled:
      return {{0.38f, 0.40f, 0.43f, 1}, {0.13f, 0.14f, 0.16f, 1}, {0.18f, 0.19f, 0.21f, 1}, {0.55f, 0.57f, 0.6f, 1}};
    case Look::Normal: break;
  }
  return {{0.25f, 0.62f, 0.85f, 1}, {0.05f, 0.11f, 0.2f, 1}, {0.09f, 0.18f, 0.3f, 1}, {0.92f, 0.96f, 1, 1}};
}

// Lays `text` out in the box min-max (pixels, y down) at `size` pixels, shrinking it until it fits.
void label(Image& img, const std::string& text, Vec2 min, Vec2 max, float size, Color ink, HAlign h, int maxLines) {
  FontRef font = Font::defaultFont();
  Vec2 box = max - min;
  TextSettings s;
  s.horizontal = h;
  s.vertical = VAlign::Middle;
  s.box = box;
  s.wrapWidth = box.x;
  // Lines break between words only: never more lines than words.
  int words = 1;
  // Counts word starts, so a run of several spaces adds one word, not several.
  for (size_t i = 1; i < text.size(); ++i) words += text[i] == ' ' && text[i - 1] != ' ';
  maxLines = std::min(maxLines, words);
  // Shrinks by a tenth per try. Once the size is 6 or less the loop ends without a test, so a very
  // long text is drawn small even if it still overflows.
  for (s.size = size; s.size > 6; s.size *= 0.9f) {
    TextLayout l = layoutText(*font, text, s);
    bool fits = l.lineCount <= maxLines && l.size().y <= box.y + 0.5f;
    for (float w : l.lineWidths) fits = fits && w <= box.x + 0.5f;
    if (fits) break;
  }
  TextLayout l = layoutText(*font, text, s);
  // Layout space is centred on the box with y up; the picture's rows go down.
  drawText(img, *font, l, {(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f}, ink);
}

}  // namespace

const TextureRef& PictureSet::get(Look l) const {
  switch (l) {
    case Look::Over: return over;
    case Look::Selected: return selected;
    case Look::Disabled: return disabled;
    case Look::Normal: break;
  }
  return normal;
}

// Works in layers, later ones covering earlier ones: frame, fill, icon area, icon or initial,
// label, then the fade.
Image Pictures::draw(const std::string& buttonName, Look look, int width, int height, const IconPainter& icon) {
  width = std::max(width, 8);
  height = std::max(height, 8);
  Image img(width, height);
  Palette p = paletteOf(look);
  float w = static_cast<float>(width), h = static_cast<float>(height);
  float unit = std::min(w, h);
  // At 256 x 128 the unit is 128, so the border is 7 pixels for Over and Selected (7.68 cut down)
  // and 5 for the others (5.12).
  int border = std::max(2, static_cast<int>(unit * (look == Look::Over || look == Look::Selected ? 0.06f : 0.04f)));
  float radius = unit * 0.14f;
  img.fillRoundedRect(0, 0, width, height, radius, p.frame);
  img.fillRoundedRect(border, border, width - 2 * border, height - 2 * border, radius - border, p.fill);

  std::string text = labelFromName(buttonName);
  bool square = w < 1.5f * h;
  float m = unit * 0.1f;
  // Icon area: left of the label on wide pictures, above it on square ones.
  Vec2 iconMin, iconMax, labelMin, labelMax;
  // At 128 x 128 the icon spans x 32 to 96 and y 12.8 to 76.8, with the label from y 80.64 to
  // 115.2. At 256 x 128 the width is not below 192, so the icon takes x 12.8 to 115.2 and the
  // label 128 to 243.2.
  if (square) {
    float side = h * 0.5f;
    iconMin = {(w - side) * 0.5f, m};
    iconMax = iconMin + Vec2(side);
    labelMin = {m, iconMax.y + m * 0.3f};
    labelMax = {w - m, h - m};
  } else {
    float side = h - 2 * m;
    iconMin = {m, m};
    iconMax = iconMin + Vec2(side);
    labelMin = {iconMax.x + m, m};
    labelMax = {w - m, h - m};
  }
  Vec2 iconSize = iconMax - iconMin;
  img.fillRoundedRect(static_cast<int>(iconMin.x), static_cast<int>(iconMin.y), static_cast<int>(iconSize.x),
                      static_cast<int>(iconSize.y), iconSize.x * 0.18f, p.iconFill);
  // A painter that returns false should leave the picture untouched, because the initial is drawn
  // over whatever it left there.
  if (!icon || !icon(img, buttonName, iconMin, iconMax, p.ink)) {
    std::string initial = text.empty() ? "?" : text.substr(0, 1);
    label(img, initial, iconMin, iconMax, iconSize.y * 0.7f, p.ink, HAlign::Center, 1);
  }
  label(img, text, labelMin, labelMax, square ? (labelMax.y - labelMin.y) * 0.45f : h * 0.26f, p.ink,
        square ? HAlign::Center : HAlign::Left, 2);
  if (look == Look::Disabled) {
    // Faded, so a disabled button reads as one even in a grey scene.
    for (size_t i = 3; i < img.pixels.size(); i += 4) img.pixels[i] = static_cast<uint8_t>(img.pixels[i] * 0.7f);
  }
  return img;
}

TextureRef Pictures::get(const std::string& folder, const std::string& name) {
  std::string path = folder.empty() ? name : folder + "/" + name;
  Store& s = store();
  if (auto it = s.pictures.find(path); it != s.pictures.end()) return it->second;
  TextureRef t;
  if (auto file = Resources::filePath(path)) {
    t = Texture::load(*file);
    if (t && t->isStandIn()) {
      logf("picture \"{}\" ({}) could not be read; drawing a stand-in", path, *file);
      t = nullptr;
    }
  }
  if (!t && s.makers.count(folder)) {
    if (auto made = s.makers[folder](name)) {
      // Named by the plain path, without the drawn prefix, so isDrawn does not count a maker's
      // picture as drawn.
      t = Texture::fromImage(std::move(*made), path);
      t->setWrap(TextureWrap::Clamp);
      t->setFilter(TextureFilter::Linear);
    }
  }
  if (!t) {
    LookName n = splitLook(name);
    // The count() tests keep operator[] from adding empty entries; a zero size for an unregistered
    // folder would otherwise replace the default.
    auto size = s.sizes.count(folder) ? s.sizes[folder] : std::pair<int, int>{256, 128};
    auto painter = s.painters.count(folder) ? s.painters[folder] : IconPainter{};
    t = Texture::fromImage(draw(n.base, n.look, size.first, size.second, painter), kDrawnPrefix + path);
    t->setWrap(TextureWrap::Clamp);
    t->setFilter(TextureFilter::Linear);
  }
  // Drawn pictures are kept as well: a file added later is not noticed until clear().
  s.pictures[path] = t;
  return t;
}

PictureSet Pictures::set(const std::string& folder, const std::string& buttonName) {
  return {get(folder, buttonName + lookSuffix(Look::Normal)), get(folder, buttonName + lookSuffix(Look::Over)),
          get(folder, buttonName + lookSuffix(Look::Selected)), get(folder, buttonName + lookSuffix(Look::Disabled))};
}

// rfind with position 0 can match at the start only, which makes this a prefix test.
bool Pictures::isDrawn(const TextureRef& t) { return t && t->name().rfind(kDrawnPrefix, 0) == 0; }

void Pictures::setIconPainter(const std::string& folder, IconPainter painter) {
  store().painters[folder] = std::move(painter);
}

void Pictures::setDrawnSize(const std::string& folder, int width, int height) {
  store().sizes[folder] = {std::max(8, width), std::max(8, height)};
}

void Pictures::setPictureMaker(const std::string& folder, PictureMaker maker) {
  store().makers[folder] = std::move(maker);
}

// Makers go too, so content has to register everything again afterwards.
void Pictures::clear() { store() = Store{}; }

}  // namespace vt::ui
