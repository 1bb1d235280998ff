/*
 * Lists a fader for the frame only while its alpha is above zero, and keeps any fadeAlpha already
 * in a dump line.
 */
#include "engine/render/ScreenFader.h"

#include "engine/automation/Json.h"

namespace vt {

void ScreenFader::collect(FrameContent& frame) {
  if (color.a > 0) frame.faders.push_back(this);
}

}  // namespace vt

namespace vt {

void ScreenFader::describe(JsonLine& line) const {
  if (!line.has("fadeAlpha")) line.add("fadeAlpha", color.a);
}

}  // namespace vt
