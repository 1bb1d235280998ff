#include "game/input/touchPadDragClass.h"

#include <cmath>

#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "game/input/uniControllerInput.h"
#include "game/platform/Vr.h"

namespace game {

float touchPadDragClass::deadZoneX = 0.2f;
float touchPadDragClass::deadZoneY = 0.2f;
vt::Vec2 touchPadDragClass::startDragPos{0};
vt::Vec2 touchPadDragClass::lastFrameDrag{0};
vt::Vec2 touchPadDragClass::currentDrag{0};
vt::Vec2 touchPadDragClass::lastDrag{0};
bool touchPadDragClass::isDragging = false;
vt::Vec2 touchPadDragClass::lastFramePos{0};
vt::Ref<uniControllerInput> touchPadDragClass::UCI;

void touchPadDragClass::init() {
  vt::Object* sfx = vt::find("SFX");
  UCI = sfx ? sfx->getComponent<uniControllerInput>() : nullptr;
}

void touchPadDragClass::checkIfDragging() {
  if (!UCI) return;
  const vt::Vec2 p = UCI->touchPadPosition();
  const bool touching = UCI->touchPadIsTouching();
  if (UCI->touchPadTouchDown()) startDragPos = p;
  if (touching && isDragging) {
    lastFrameDrag = p - lastFramePos;
    lastFramePos = p;
    currentDrag = p - startDragPos;
  } else if (touching) {
    // The frame that leaves the dead zone only re-bases the drag, so it reports no movement of its own.
    if (std::abs(p.x - startDragPos.x) > deadZoneX || std::abs(p.y - startDragPos.y) > deadZoneY) {
      isDragging = true;
      startDragPos = p;
      lastFramePos = p;
    }
  }
  if (UCI->touchPadTouchUp() && isDragging) {
    isDragging = false;
    lastDrag = p - startDragPos;
    lastFrameDrag = vt::Vec2(0);
  }
  if (platform::desktopMode()) {
    // Keypad stand-ins for a thumb on the pad; the last held key wins.
    bool any = false;
    const struct {
      vt::Key key;
      vt::Vec2 step;
    } keys[] = {{vt::Key::Keypad8, {0, 0.01f}},
                {vt::Key::Keypad2, {0, -0.01f}},
                {vt::Key::Keypad4, {-0.01f, 0}},
                {vt::Key::Keypad6, {0.01f, 0}}};
    for (const auto& k : keys)
      if (vt::Input::getKey(k.key)) {
        any = true;
        isDragging = true;
        lastFrameDrag = k.step;
      }
    if (!any) isDragging = false;
  }
}

void touchPadDragClass::cancelDrag() {
  isDragging = false;
  lastDrag = (UCI ? UCI->touchPadPosition() : startDragPos) - startDragPos;
  // Without this the first frame of the next drag would report the movement of the cancelled one.
  lastFrameDrag = vt::Vec2(0);
}

void touchPadDragClass::setDeadZone(vt::Vec2 threshold) {
  deadZoneX = threshold.x;
  deadZoneY = threshold.y;
}

}  // namespace game
