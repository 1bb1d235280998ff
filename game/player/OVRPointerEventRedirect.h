#pragma once
// A listener for trying the pointer out: logs the name of each object the pointer moves onto and off.
#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

namespace game {

class OVRPointerEventRedirect : public vt::Component,
                                public vt::ui::IPointerEnterHandler,
                                public vt::ui::IPointerExitHandler {
 public:
  void onPointerEnter(vt::ui::PointerEventData& e) override;
  void onPointerExit(vt::ui::PointerEventData& e) override;
};

}  // namespace game
