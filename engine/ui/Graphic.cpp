#include "engine/ui/Graphic.h"

#include <cmath>

#include "engine/automation/Json.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISystem.h"

namespace vt::ui {
namespace {
bool finite(const Color& c) {
  return std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b) && std::isfinite(c.a);
}
}  // namespace

void Graphic::setColor(Color c) {
  // A destroyed element keeps its memory until the frame ends; writing to it must stay a no-op.
  if (isDestroyed() || !finite(c)) return;
  color_ = c;
}

void Graphic::setTint(Color t) {
  if (isDestroyed() || !finite(t)) return;
  tint_ = t;
}

Color Graphic::drawColor() const {
  return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a};
}

// The kept handle is checked against the object: a copy made by instantiate starts with the original's.
UIRect& Graphic::rect() {
  if (UIRect* r = rect_.get(); r && r->object() == object()) return *r;
  UIRect* r = object()->getComponent<UIRect>();
  if (!r) r = object()->addComponent<UIRect>();
  rect_ = r;
  return *r;
}

const UIRect* Graphic::rectIfAny() const {
  if (UIRect* r = rect_.get(); r && r->object() == object()) return r;
  rect_ = object()->getComponent<UIRect>();
  return rect_.get();
}

Canvas* Graphic::canvas() const { return object()->getComponentInParent<Canvas>(); }

void Graphic::awake() {
  rect();
  world().ensureSystem<UISystem>().add(this);
}

void Graphic::describe(JsonLine& j) const {
  if (!j.has("color")) j.add("color", color_);
}

bool setColor(const Ref<Graphic>& g, Color c) {
  Graphic* p = g.get();
  if (!p) return false;
  p->setColor(c);
  return true;
}

}  // namespace vt::ui
