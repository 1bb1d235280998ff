#pragma once
// A listener for trying the pointer out on ordinary scene objects: the object it points at turns yellow while
// hovered, and a text says what is hovered and clicked.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/ui/PointerEvents.h"

namespace vt::ui {
class Text;
}

namespace game {

class NonUIInteraction : public vt::Component,
                         public vt::ui::IPointerEnterHandler,
                         public vt::ui::IPointerExitHandler,
                         public vt::ui::IPointerClickHandler {
 public:
  vt::MaterialRef yellowMat;
  vt::Ref<vt::ui::Text> outText;

  /// The pointer moved onto `t`.
  void onHoverEnter(vt::Object& t);
  /// The pointer left `t`.
  void onHoverExit(vt::Object& t);
  /// `t` was clicked.
  void onSelected(vt::Object& t);

  void onPointerEnter(vt::ui::PointerEventData& e) override;
  void onPointerExit(vt::ui::PointerEventData& e) override;
  void onPointerClick(vt::ui::PointerEventData& e) override;

 private:
  void say(const std::string& text);
  vt::MaterialRef oldHoverMat_;
};

}  // namespace game
