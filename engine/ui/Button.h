#pragma once
// A clickable element: while interactable, a pointer click calls its listeners in the order they were added.
// Its looks tint a target graphic (normal, over, pressed, disabled) and may swap in a disabled picture.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace vt {
class Texture;
}

namespace vt::ui {

class Button : public Component,
               public IPointerEnterHandler,
               public IPointerExitHandler,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
 public:
  using Listener = std::function<void()>;

  /// True when clicks reach the listeners.
  bool interactable() const { return interactable_; }
  /// Makes the button clickable or not; its looks change at once.
  void setInteractable(bool on);

  /// Adds a click listener; returns an id for removeListener.
  int addListener(Listener fn);
  /// Removes one listener by id.
  void removeListener(int id);
  /// Removes every listener.
  void removeAllListeners();
  /// Calls the listeners as a click would, if the button is interactable, enabled and active; true if it did.
  bool click();

  /// The graphic the looks act on (default: the first graphic on the button's object).
  Graphic* targetGraphic() const;
  /// Makes the looks act on another graphic (nullptr: back to the button's own).
  void setTargetGraphic(Graphic* g) { target_ = g; }
  /// Tints for the looks, multiplied into the target's colour.
  Color normalTint{1, 1, 1, 1};
  Color overTint{0.96f, 0.96f, 0.96f, 1};
  Color pressedTint{0.78f, 0.78f, 0.78f, 1};
  Color disabledTint{0.78f, 0.78f, 0.78f, 0.5f};
  /// Shown instead of the target image's picture while not interactable (nullptr: keep the picture).
  std::shared_ptr<Texture> disabledPicture;

  /// True while a pointer is on the button.
  bool hovered() const { return hovered_; }

  void awake() override;
  void onDisable() override;
  void onPointerEnter(PointerEventData& e) override;
  void onPointerExit(PointerEventData& e) override;
  void onPointerDown(PointerEventData& e) override;
  void onPointerUp(PointerEventData& e) override;
  void onPointerClick(PointerEventData& e) override;
  void describe(JsonLine& j) const override;
  void remapReferences(const std::function<Object*(Object*)>& map) override;

 private:
  void refreshLook();
  bool interactable_ = true;
  bool hovered_ = false;
  bool pressed_ = false;
  int nextId_ = 1;
  std::vector<std::pair<int, Listener>> listeners_;
  Ref<Graphic> target_;
};

}  // namespace vt::ui
