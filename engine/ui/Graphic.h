#pragma once
// Something a canvas draws over its object's rectangle: the base of texts and images.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace vt::ui {

class UIRect;
class Canvas;

class Graphic : public Component {
 public:
  enum class Kind { Image, Text };
  /// What this graphic is (the drawing walks many of them: no type tests per element).
  Kind kind() const { return kind_; }

  /// The colour set by game code (0-1, alpha included).
  Color color() const { return color_; }
  /// Sets the colour (0-1; alpha 0 makes it invisible). Harmless on a hidden or destroyed element.
  void setColor(Color c);
  /// Sets only the alpha (0-1), keeping red, green and blue.
  void setAlpha(float a) { setColor({color_.r, color_.g, color_.b, a}); }
  /// A multiplier laid over the colour by the element's own looks (a button's hover or disabled tint).
  Color tint() const { return tint_; }
  /// Sets the looks' multiplier (0-1 per channel); game code sets colours, not tints.
  void setTint(Color t);
  /// Colour times tint: what is drawn.
  Color drawColor() const;

  /// The element's rectangle (every graphic has one; added on first use when missing).
  UIRect& rect();
  /// The rectangle if the object has one (kept from the last look), else nullptr.
  const UIRect* rectIfAny() const;
  /// The nearest canvas above (or on) this object, or nullptr.
  Canvas* canvas() const;

  void awake() override;
  void describe(JsonLine& j) const override;

 protected:
  explicit Graphic(Kind k) : kind_(k) {}

 private:
  Kind kind_;
  mutable Ref<UIRect> rect_;
  Color color_{1, 1, 1, 1};
  Color tint_{1, 1, 1, 1};
};

/// Sets the colour of an element that may have been destroyed meanwhile; false when it is gone.
bool setColor(const Ref<Graphic>& g, Color c);

}  // namespace vt::ui
