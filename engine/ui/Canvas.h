#pragma once
// A world-space canvas: the root of a UI tree. Its object's pose places the panel in the world and its scale
// turns canvas units into metres. Everything below it with a graphic is drawn in tree order, so later children
// cover earlier ones. Disabling the component hides the drawing of its whole tree.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace vt::ui {

class Canvas : public Component {
 public:
  /// The camera object pointer rays come from (a level sets the head camera here once its rig is in place).
  Object* eventCamera() const { return eventCamera_.get(); }
  /// Sets the event camera object (nullptr clears it).
  void setEventCamera(Object* camera) { eventCamera_ = camera; }
  /// Canvases with a higher order draw over lower ones where they overlap.
  int sortingOrder = 0;

  void awake() override;
  void describe(JsonLine& j) const override;
  void remapReferences(const std::function<Object*(Object*)>& map) override;

 private:
  Ref<Object> eventCamera_;
};

}  // namespace vt::ui
