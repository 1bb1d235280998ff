#pragma once
// A board to try the laser pointer on near the player's start: a panel with a button and a read-out, and three
// blocks that light up while pointed at, wired to the pointer listener components.
#include "engine/core/Math.h"

namespace vt {
class World;
class Object;
}  // namespace vt

namespace content {

/// Builds the board under `parent` at `at` (its local space), turned to face a player at the parent's origin.
vt::Object* buildPointerPractice(vt::World& w, vt::Object* parent, vt::Vec3 at);

}  // namespace content
