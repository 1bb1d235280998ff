#pragma once
// On each satellite: its landed state in the cargo bay.
#include "engine/core/Component.h"

namespace game {

class satelliteMeshCollider : public vt::Component {
 public:
  /// The satellite sits on its landing anchor; its handles can no longer be grabbed.
  bool hasLanded = false;
};

}  // namespace game
