/*
 * Writes the target's name to the log on enter and exit alike; events without a target are
 * ignored.
 */
#include "game/player/OVRPointerEventRedirect.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace game {

void OVRPointerEventRedirect::onPointerEnter(vt::ui::PointerEventData& e) {
  if (e.target) vt::Log::line(e.target->name());
}

void OVRPointerEventRedirect::onPointerExit(vt::ui::PointerEventData& e) {
  if (e.target) vt::Log::line(e.target->name());
}

}  // namespace game
