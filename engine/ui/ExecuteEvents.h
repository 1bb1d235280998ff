#pragma once
// Delivery of pointer events to the handlers on one object.
#include "engine/ui/PointerEvents.h"

namespace vt {
class Component;
}

namespace vt::ui {

class ExecuteEvents {
 public:
  /// Calls every enabled handler of `kind` on `target` (components of that object only, in their order), each
  /// with a fresh copy of `data` whose target is `target`. Handlers may destroy or hide anything meanwhile:
  /// ones that die or go inactive before their turn are skipped. Returns the number of handlers called.
  static int execute(Object* target, PointerEvent kind, const PointerEventData& data = {});
  /// True when `target` carries at least one enabled handler of `kind`.
  static bool hasHandler(const Object* target, PointerEvent kind);
  /// True when the component implements any pointer handler interface.
  static bool isPointerHandler(const Component& c);
};

}  // namespace vt::ui
