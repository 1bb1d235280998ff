/*
 * Hands the parent object to achievement_controller on pointer enter and exit, because frameOver
 * reads the table number from the parent's name.
 */
#include "game/achievements/ach_laserHandler.h"

#include "engine/core/Object.h"
#include "game/achievements/achievement_controller.h"

namespace game {

void ach_laserHandler::onPointerEnter(vt::ui::PointerEventData&) { achievement_controller::frameOver(object()->parent()); }

void ach_laserHandler::onPointerExit(vt::ui::PointerEventData&) { achievement_controller::frameOut(object()->parent()); }

}  // namespace game
