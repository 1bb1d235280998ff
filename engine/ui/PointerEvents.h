#pragma once
// Pointer events: what the laser (or any other pointer) tells the object it points at, and the handler
// interfaces a component implements to hear them.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace vt {
class Object;
}

namespace vt::ui {

enum class PointerEvent { Enter, Exit, Down, Up, Click, Deselect };

/// The record each handler receives. Every handler gets its own copy, so one that marks it used or edits it
/// cannot change what the next handler sees.
struct PointerEventData {
  /// The object the event is delivered to.
  Ref<Object> target;
  /// The object the ray came from (controller or head), when known.
  Ref<Object> source;
  /// Where the ray met the target and the surface normal there (world space, metres).
  Vec3 worldPosition{0};
  Vec3 worldNormal{0, 0, -1};
  /// Distance from the ray's origin to the hit (metres).
  float distance = 0;
  /// Mouse-style button: 0 primary.
  int button = 0;
  bool used = false;
  /// Marks the event as handled (read by whoever sent it).
  void use() { used = true; }
};

// Handlers only hear events while their component is enabled and its object is active.
class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  /// The pointer moved onto this object.
  virtual void onPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  /// The pointer left this object.
  virtual void onPointerExit(PointerEventData& e) = 0;
};
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  /// A pointer button went down on this object.
  virtual void onPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  /// A pointer button came up on this object.
  virtual void onPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  /// This object was clicked.
  virtual void onPointerClick(PointerEventData& e) = 0;
};
class IDeselectHandler {
 public:
  virtual ~IDeselectHandler() = default;
  /// This object stopped being the selected one.
  virtual void onDeselect(PointerEventData& e) = 0;
};

}  // namespace vt::ui
