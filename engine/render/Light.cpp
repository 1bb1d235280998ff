/*
 * Adds lights of positive intensity to the frame and takes direction from the object's forward.
 */
#include "engine/render/Light.h"

#include "engine/core/Object.h"

namespace vt {

Vec3 Light::direction() const { return object()->forward(); }

void Light::collect(FrameContent& frame) {
  if (intensity > 0) frame.lights.push_back(this);
}

}  // namespace vt
