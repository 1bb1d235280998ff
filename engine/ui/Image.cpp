/*
 * Swaps the two pictures unless the element is destroyed, and describes the one really drawn by
 * name, override first, with an empty name for a flat panel.
 */
#include "engine/ui/Image.h"

#include "engine/automation/Json.h"
#include "engine/render/Texture.h"

namespace vt::ui {

void Image::setPicture(std::shared_ptr<Texture> p) {
  if (isDestroyed()) return;
  picture_ = std::move(p);
}

void Image::setOverridePicture(std::shared_ptr<Texture> p) {
  if (isDestroyed()) return;
  override_ = std::move(p);
}

void Image::describe(JsonLine& j) const {
  Graphic::describe(j);
  const TextureRef& shown = drawPicture();
  j.add("picture", shown ? std::string_view(shown->name()) : std::string_view());
}

}  // namespace vt::ui
