#pragma once
// Button pictures by resource folder and name ("ISS_level/controlPanelButtons/btn_music_over"). A name with a
// picture file in the resources gives that file; any other name gives a drawn stand-in - a frame in the colours
// of its look, an icon area and a label made from the name - so every panel is usable before an artist exists.
#include <functional>
#include <optional>
#include <string>

#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/ui/Looks.h"

namespace vt::ui {

/// The four looks of one button.
struct PictureSet {
  TextureRef normal, over, selected, disabled;
  /// The picture of a look.
  const TextureRef& get(Look l) const;
};

/// Draws the icon of a button into `area` (pixels, x right, y down) of its drawn picture in `ink`; returns false
/// to leave the default icon (the label's initial).
using IconPainter = std::function<bool(Image& picture, const std::string& buttonName, Vec2 min, Vec2 max, Color ink)>;

/// Draws the whole picture of `name` for a folder whose pictures content makes at load (badges, ...); nothing
/// leaves that name to the drawn stand-in.
using PictureMaker = std::function<std::optional<Image>(const std::string& name)>;

class Pictures {
 public:
  /// The picture named `name` in `folder`: the resource file when one loads, else a drawn stand-in for the look
  /// its suffix names. The same folder and name give the same texture until clear().
  static TextureRef get(const std::string& folder, const std::string& name);
  /// The four looks of button `buttonName` in `folder`.
  static PictureSet set(const std::string& folder, const std::string& buttonName);
  /// True when the picture was drawn because no file was found.
  static bool isDrawn(const TextureRef& t);

  /// Lets content draw the icons of the buttons of one folder.
  static void setIconPainter(const std::string& folder, IconPainter painter);
  /// Lets content make the pictures of one folder that have no resource file.
  static void setPictureMaker(const std::string& folder, PictureMaker maker);
  /// Pixel size of the pictures drawn for one folder (default 256 x 128; square ones put the label under the icon).
  static void setDrawnSize(const std::string& folder, int width, int height);
  /// Forgets cached pictures, painters and sizes.
  static void clear();

  /// The stand-in picture of `buttonName` in `look`, `width` x `height` pixels.
  static Image draw(const std::string& buttonName, Look look, int width, int height, const IconPainter& icon = {});
};

}  // namespace vt::ui
