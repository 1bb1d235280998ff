#pragma once
// The flying space of the development scene: the player rig in open space with a few handholds and obstacles,
// and a development controller that sets the rig up the way a level controller does.
namespace vt {
class World;
}

namespace content {

/// Adds the rig, the handholds, the obstacles and "controller".
void buildFlightSpace(vt::World& world);

}  // namespace content
