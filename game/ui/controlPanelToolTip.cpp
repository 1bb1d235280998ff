/*
 * Builds the shared typewriter on the first call to typer().
 */
#include "game/ui/controlPanelToolTip.h"

namespace game {

toolTyper& controlPanelToolTip::typer() {
  static toolTyper shared(false);
  return shared;
}

}  // namespace game
