/*
 * Gives the achievement controller this scene's description panel, then either initialises it or,
 * if that is done, refills the cabinet and hides the panel.
 */
#include "content/achievements/CabinetStart.h"

#include "engine/core/Object.h"
#include "game/achievements/achievement_controller.h"

namespace content {

void CabinetStart::start() {
  game::achievement_controller::descriptionPanel = descriptionPanel;
  if (!game::achievement_controller::initialised) {
    game::achievement_controller::init();
  } else {
    game::achievement_controller::populateCabinet();
    if (vt::Object* panel = descriptionPanel.get()) panel->setActive(false);
  }
}

void CabinetStart::remapReferences(const std::function<vt::Object*(vt::Object*)>& map) {
  // An empty reference stays empty, and `map` is not called.
  if (vt::Object* o = descriptionPanel.get()) descriptionPanel = map(o);
}

}  // namespace content
