/*
 * Keeps two successive device states, so edges such as a press come from comparing them.
 */
#include "engine/vr/VrRuntime.h"

#include "engine/core/World.h"

namespace vt {

const std::vector<std::string>& VrRuntime::supportedDevices() const {
  static const std::vector<std::string> oculus{"Oculus"};
  return oculus;
}

void VrRuntime::sample(World& world) {
  prev_ = cur_;
  // Starts from defaults, so whatever a backend leaves unwritten does not carry over.
  VrDeviceState next;
  readDevice(world, next);
  cur_ = next;
}

std::string VrRuntime::headsetTypeName() const {
  if (cur_.model == HeadsetModel::None) return std::string(backendName());
  return std::string(headsetModelName(cur_.model));
}

void VrRuntime::setView(Object* head, float verticalFovDegrees) {
  viewHead_ = head;
  // An angle outside 0-180 keeps the former one.
  if (verticalFovDegrees > 0 && verticalFovDegrees < 180) viewFov_ = verticalFovDegrees;
}

}  // namespace vt
