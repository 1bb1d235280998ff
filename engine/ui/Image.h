#pragma once
// A picture drawn over its rectangle, tinted by its colour. Without a picture it is a plain coloured panel.
#include <memory>

#include "engine/ui/Graphic.h"

namespace vt {
class Texture;
}

namespace vt::ui {

class Image : public Graphic {
 public:
  /// A white panel without a picture.
  Image() : Graphic(Kind::Image) {}
  /// The picture shown (nullptr: a flat panel in the colour).
  const std::shared_ptr<Texture>& picture() const { return picture_; }
  /// Swaps the picture; the next drawn frame shows it.
  void setPicture(std::shared_ptr<Texture> p);
  /// A picture laid over the own one by the element's looks (a button's disabled picture); nullptr for none.
  void setOverridePicture(std::shared_ptr<Texture> p);
  /// What is drawn: the override when set, else the picture.
  const std::shared_ptr<Texture>& drawPicture() const { return override_ ? override_ : picture_; }

  void describe(JsonLine& j) const override;

 private:
  std::shared_ptr<Texture> picture_;
  std::shared_ptr<Texture> override_;
};

}  // namespace vt::ui
