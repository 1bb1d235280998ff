#pragma once
// Turns touchpad touches into drags with a dead zone. Class-wide: the panels that scroll or turn by dragging
// share one drag, as there is only one touchpad under the player's thumb.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace game {

class uniControllerInput;

class touchPadDragClass {
 public:
  touchPadDragClass() = delete;

  static float deadZoneX;
  static float deadZoneY;
  static vt::Vec2 startDragPos;
  static vt::Vec2 lastFrameDrag;
  static vt::Vec2 currentDrag;
  static vt::Vec2 lastDrag;
  static bool isDragging;
  static vt::Vec2 lastFramePos;
  static vt::Ref<uniControllerInput> UCI;

  /// Finds the input component of "SFX"; panels that use drags call it when they start.
  static void init();
  /// Advances the drag from this frame's touchpad; call once per frame before reading the fields.
  static void checkIfDragging();
  /// Ends the drag at once, keeping its total movement in lastDrag.
  static void cancelDrag();
  /// Sets the dead zone per axis, in touchpad-position units.
  static void setDeadZone(vt::Vec2 threshold);
};

}  // namespace game
