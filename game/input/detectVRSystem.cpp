/*
 * Chooses the controller objects once, at scene start, from the first supported device name; an
 * empty device list changes nothing.
 */
#include "game/input/detectVRSystem.h"

#include "engine/core/Log.h"
#include "game/platform/Vr.h"

namespace game {

namespace {
void setActive(const vt::Ref<vt::Object>& o, bool on) {
  if (o) o->setActive(on);
}
}  // namespace

void detectVRSystem::start() {
  const platform::VrRuntime& vr = platform::vr();
  if (vr.supportedDevices().empty()) return;
  const std::string& device = vr.supportedDevices().front();
  if (device == "daydream") {
    setActive(gearVRcontroller, false);
    setActive(daydreamController, true);
    detectedSystem = "gvr";
    vt::Log::line("Detected:  GVR");
  } else if (device == "Oculus") {
    setActive(gearVRcontroller, true);
    setActive(daydreamController, false);
    detectedSystem = "ovr";
    vt::Log::line("Detected:  OVR");
  }
  // Comes after the choice above, so on the desktop the editor controller is added beside the
  // Oculus one, or comes on alone for an unrecognised device name.
  if (vr.desktopMode() && device != "daydream") setActive(editorOnlyController, true);
}

}  // namespace game
