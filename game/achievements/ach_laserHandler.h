#pragma once
// On the pointer target of a trophy cabinet frame: hovering the frame puts its goal on the description panel.
#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

namespace game {

class ach_laserHandler : public vt::Component, public vt::ui::IPointerEnterHandler, public vt::ui::IPointerExitHandler {
 public:
  void onPointerEnter(vt::ui::PointerEventData& e) override;
  void onPointerExit(vt::ui::PointerEventData& e) override;
};

}  // namespace game
