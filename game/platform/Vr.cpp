/*
 * Looks the runtime up in the current world on each call, keeping no copy.
 */
#include "game/platform/Vr.h"

#include "engine/core/World.h"
#include "engine/vr/VrSystem.h"

namespace platform {

VrRuntime& vr() { return vt::World::current().ensureSystem<vt::VrSystem>().runtime(); }

bool desktopMode() { return vr().desktopMode(); }

}  // namespace platform
