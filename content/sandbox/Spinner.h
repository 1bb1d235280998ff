#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace content {

/// Turns its object at a steady rate (degrees per second about each local axis).
class Spinner : public vt::Component {
 public:
  vt::Vec3 degreesPerSecond{0, 30, 0};
  void update() override;
};

}  // namespace content
