/*
 * Passes this component's enabled state straight on to the platform's system menu switch.
 */
#include "game/input/systemMenu.h"

#include "game/platform/Vr.h"

namespace game {

void systemMenu::onEnable() { platform::vr().setSystemMenuEnabled(true); }
void systemMenu::onDisable() { platform::vr().setSystemMenuEnabled(false); }

}  // namespace game
