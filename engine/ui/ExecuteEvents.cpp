/*
 * Delivers a pointer event to the components of one object that implement the matching handler
 * interface. execute() first collects the candidates with implements(), then calls each through
 * dispatch() and counts the calls. The other two functions only ask whether a handler exists and
 * call none.
 */
#include "engine/ui/ExecuteEvents.h"

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace vt::ui {
namespace {

// Calls the handler of `kind` that `c` implements; false when it implements none of that kind.
bool dispatch(Component& c, PointerEvent kind, PointerEventData& e) {
  switch (kind) {
    case PointerEvent::Enter:
      // The comma operator runs the handler first and then returns true.
      if (auto* h = dynamic_cast<IPointerEnterHandler*>(&c)) return h->onPointerEnter(e), true;
      return false;
    case PointerEvent::Exit:
      if (auto* h = dynamic_cast<IPointerExitHandler*>(&c)) return h->onPointerExit(e), true;
      return false;
    case PointerEvent::Down:
      if (auto* h = dynamic_cast<IPointerDownHandler*>(&c)) return h->onPointerDown(e), true;
      return false;
    case PointerEvent::Up:
      if (auto* h = dynamic_cast<IPointerUpHandler*>(&c)) return h->onPointerUp(e), true;
      return false;
    case PointerEvent::Click:
      if (auto* h = dynamic_cast<IPointerClickHandler*>(&c)) return h->onPointerClick(e), true;
      return false;
    case PointerEvent::Deselect:
      if (auto* h = dynamic_cast<IDeselectHandler*>(&c)) return h->onDeselect(e), true;
      return false;
  }
  return false;
}

// Mirrors dispatch() without calling anything. A new event kind needs a case in both switches and
// a place in the list in isPointerHandler().
bool implements(const Component& c, PointerEvent kind) {
  switch (kind) {
    case PointerEvent::Enter: return dynamic_cast<const IPointerEnterHandler*>(&c) != nullptr;
    case PointerEvent::Exit: return dynamic_cast<const IPointerExitHandler*>(&c) != nullptr;
    case PointerEvent::Down: return dynamic_cast<const IPointerDownHandler*>(&c) != nullptr;
    case PointerEvent::Up: return dynamic_cast<const IPointerUpHandler*>(&c) != nullptr;
    case PointerEvent::Click: return dynamic_cast<const IPointerClickHandler*>(&c) != nullptr;
    case PointerEvent::Deselect: return dynamic_cast<const IDeselectHandler*>(&c) != nullptr;
  }
  return false;
}

}  // namespace

int ExecuteEvents::execute(Object* target, PointerEvent kind, const PointerEventData& data) {
  if (!target || target->isDestroyed() || !target->activeInHierarchy()) return 0;
  // Snapshot first: a handler may add or remove components on this very object.
  std::vector<Ref<Component>> handlers;
  for (auto& c : target->components())
    if (!c->isDestroyed() && implements(*c, kind)) handlers.emplace_back(c.get());
  int called = 0;
  for (auto& h : handlers) {
    Component* c = h.get();
    // Checked again right before the call, because an earlier handler may have destroyed or
    // disabled this component.
    if (!c || !c->isActiveAndEnabled()) continue;
    // Each handler starts from the caller's values in its own copy, which also allows `target` to
    // be set although `data` is const.
    PointerEventData fresh = data;
    fresh.target = target;
    if (dispatch(*c, kind, fresh)) ++called;
  }
  return called;
}

// Looks at the component's own enabled flag but not at whether the object is active, so this can
// be true where execute() would return 0.
bool ExecuteEvents::hasHandler(const Object* target, PointerEvent kind) {
  if (!target) return false;
  for (auto& c : target->components())
    if (!c->isDestroyed() && c->enabled() && implements(*c, kind)) return true;
  return false;
}

// Goes by type alone, so a disabled component counts as well.
bool ExecuteEvents::isPointerHandler(const Component& c) {
  for (PointerEvent k : {PointerEvent::Enter, PointerEvent::Exit, PointerEvent::Down, PointerEvent::Up,
                         PointerEvent::Click, PointerEvent::Deselect})
    if (implements(c, k)) return true;
  return false;
}

}  // namespace vt::ui
