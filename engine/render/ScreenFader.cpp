#include "engine/render/ScreenFader.h"

namespace vt {

void ScreenFader::collect(FrameContent& frame) {
  if (color.a > 0) frame.faders.push_back(this);
}

}  // namespace vt
