#pragma once
// Automation commands of the platform area: the VR runtime, the store and the online service.
#include <string>

namespace app::platform {

/// "vr ..." and "head look": the simulated headset, and "vr state" for any backend.
void registerVrCommands();
/// "store KEY" and "store set KEY KIND VALUE" on the live store.
void registerStoreCommands();
/// "service ...": requests to the online service, printed when their replies arrive.
void registerServiceCommands();

}  // namespace app::platform
