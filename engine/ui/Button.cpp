/*
 * Turns pointer events into button state, looks and listener calls. The handlers update hovered_
 * and pressed_, then refreshLook() derives the tint and picture from all the flags, so any new
 * change of state must call it too.
 */
#include "engine/ui/Button.h"

#include <algorithm>

#include "engine/automation/Json.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace vt::ui {

void Button::setInteractable(bool on) {
  if (isDestroyed()) return;
  interactable_ = on;
  // A press does not outlive disabling, but hovered_ is kept, so the over look returns if the
  // button is enabled under a pointer.
  if (!on) pressed_ = false;
  refreshLook();
}

int Button::addListener(Listener fn) {
  int id = nextId_++;
  listeners_.emplace_back(id, std::move(fn));
  return id;
}

void Button::removeListener(int id) {
  std::erase_if(listeners_, [id](auto& l) { return l.first == id; });
}

void Button::removeAllListeners() { listeners_.clear(); }

bool Button::click() {
  if (isDestroyed() || !interactable_ || !isActiveAndEnabled()) return false;
  // A listener may add or remove listeners, or destroy the button: call the ones present now.
  auto calls = listeners_;
  for (auto& [id, fn] : calls)
    if (fn) fn();
  return true;
}

Graphic* Button::targetGraphic() const {
  if (Graphic* g = target_.get()) return g;
  return object() ? object()->getComponent<Graphic>() : nullptr;
}

void Button::refreshLook() {
  Graphic* g = targetGraphic();
  if (!g) return;
  // The first match wins: disabled, then pressed, then hovered, so a pressed button under a
  // pointer shows pressedTint.
  Color t = !interactable_ ? disabledTint : pressed_ ? pressedTint : hovered_ ? overTint : normalTint;
  g->setTint(t);
  if (auto* img = dynamic_cast<Image*>(g)) img->setOverridePicture(interactable_ ? nullptr : disabledPicture);
}

void Button::awake() { refreshLook(); }

void Button::onDisable() {
  hovered_ = pressed_ = false;
  refreshLook();
}

void Button::onPointerEnter(PointerEventData&) {
  hovered_ = true;
  refreshLook();
}

void Button::onPointerExit(PointerEventData&) {
  hovered_ = pressed_ = false;
  refreshLook();
}

void Button::onPointerDown(PointerEventData&) {
  if (!interactable_) return;
  pressed_ = true;
  refreshLook();
}

void Button::onPointerUp(PointerEventData&) {
  pressed_ = false;
  refreshLook();
}

void Button::onPointerClick(PointerEventData& e) {
  // The event is marked used only if click() went through, so a disabled button leaves it unused.
  if (click()) e.use();
  pressed_ = false;
  refreshLook();
}

void Button::describe(JsonLine& j) const {
  j.add("interactable", interactable_);
  j.add("hovered", hovered_);
}

void Button::remapReferences(const std::function<Object*(Object*)>& map) {
  Graphic* g = target_.get();
  // Without an explicit target there is nothing to remap, as targetGraphic() looks on the button's
  // own object.
  if (!g) return;
  Object* copy = map(g->object());
  target_ = nullptr;
  if (!copy) return;
  // The copy has the same components in the same order: take the one at the original's place.
  auto& from = g->object()->components();
  // A target at index 2 of the original is taken from index 2 of the copy; if that is no Graphic,
  // target_ stays null.
  auto& to = copy->components();
  for (size_t i = 0; i < from.size() && i < to.size(); ++i)
    if (from[i].get() == g) target_ = dynamic_cast<Graphic*>(to[i].get());
}

}  // namespace vt::ui
