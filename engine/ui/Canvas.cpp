/*
 * Adds a canvas to its world's UISystem on awake, reports its event camera by name, and passes
 * that camera through the map when references are remapped.
 */
#include "engine/ui/Canvas.h"

#include "engine/automation/Json.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/UISystem.h"

namespace vt::ui {

void Canvas::awake() { world().ensureSystem<UISystem>().add(this); }

void Canvas::describe(JsonLine& j) const {
  Object* cam = eventCamera_.get();
  j.add("eventCamera", cam ? std::string_view(cam->name()) : std::string_view());
}

void Canvas::remapReferences(const std::function<Object*(Object*)>& map) {
  if (Object* cam = eventCamera_.get()) eventCamera_ = map(cam);
}

}  // namespace vt::ui
