#pragma once
// The VR runtime as game code reaches it: the world's runtime and the names of what it reports.
#include "engine/vr/VrRuntime.h"

namespace platform {

using vt::HeadsetModel;
using vt::isPhoneBased;
using vt::VrButton;
using vt::VrController;
using vt::VrControllerSet;
using vt::VrHand;
using vt::VrPose;
using vt::VrRuntime;

/// The current world's VR runtime (the desktop one unless the program chose another).
VrRuntime& vr();
/// True when the runtime is a desktop stand-in (the game then adds its keyboard and mouse fallbacks).
bool desktopMode();

}  // namespace platform
