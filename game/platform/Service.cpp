/*
 * Looks the online service up through the current world on every call, keeping no reference.
 */
#include "game/platform/Service.h"

#include "engine/core/World.h"

namespace platform {

OnlineService& service() { return vt::World::current().ensureSystem<vt::OnlineService>(); }

const std::string& applicationId() { return service().applicationId(); }

}  // namespace platform
