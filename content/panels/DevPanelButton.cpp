/*
 * Passes pointer events on to the shared panel functions, along with the object that was hit,
 * after checking the Button on that object.
 */
#include "content/panels/DevPanelButton.h"

#include "content/panels/DevPanelFunctions.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

namespace content {

bool DevPanelButton::clickable() const {
  auto* b = object()->getComponent<vt::ui::Button>();
  // An object without a Button counts as clickable.
  return !b || b->interactable();
}

void DevPanelButton::onPointerEnter(vt::ui::PointerEventData&) {
  if (functions && clickable()) functions->enter(object());
}

// Not held back by clickable(), so a button disabled while pointed at still gets its exit.
void DevPanelButton::onPointerExit(vt::ui::PointerEventData&) {
  if (functions) functions->exit(object());
}

void DevPanelButton::onPointerClick(vt::ui::PointerEventData&) {
  if (functions && clickable()) functions->click(object());
}

}  // namespace content
