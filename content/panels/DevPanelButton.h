#pragma once
// On every pointer target of the development panel: hands enter and click to the panel's functions while the
// button is clickable, and exit always.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace content {

class DevPanelFunctions;

class DevPanelButton : public vt::Component,
                       public vt::ui::IPointerEnterHandler,
                       public vt::ui::IPointerExitHandler,
                       public vt::ui::IPointerClickHandler {
 public:
  vt::Ref<DevPanelFunctions> functions;

  void onPointerEnter(vt::ui::PointerEventData& e) override;
  void onPointerExit(vt::ui::PointerEventData& e) override;
  void onPointerClick(vt::ui::PointerEventData& e) override;

 private:
  bool clickable() const;
};

}  // namespace content
