/*
 * Looks up the level through the object named "controller": its first live component that
 * implements the requested interface wins, found by dynamic_cast; a scene without one gives
 * nullptr.
 */
#include "game/ui/controlPanelLevel.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace game {
namespace {

template <class T>
T* onController() {
  vt::Object* controller = vt::find("controller");
  if (!controller) return nullptr;
  for (auto& c : controller->components())
    if (auto* level = dynamic_cast<T*>(c.get()); level && !c->isDestroyed()) return level;
  return nullptr;
}

}  // namespace

issPanelLevel* issLevel() { return onController<issPanelLevel>(); }
asteroidPanelLevel* asteroidLevel() { return onController<asteroidPanelLevel>(); }

}  // namespace game
