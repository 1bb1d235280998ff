#include "engine/ui/Image.h"

#include "engine/automation/Json.h"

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
  j.add("hasPicture", picture_ != nullptr);
}

}  // namespace vt::ui
