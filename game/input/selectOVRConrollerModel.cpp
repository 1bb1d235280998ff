/*
 * Picks one of two controller models on awake and keeps it in controllerModel, which useController
 * then hangs under the hand through OVRController and showController shows or hides.
 */
#include "game/input/selectOVRConrollerModel.h"

#include "game/platform/Vr.h"

namespace game {

namespace {
void zeroLocalPose(vt::Object* o) {
  o->setLocalPosition(vt::Vec3(0));
  o->setLocalRotation(vt::math::identity());
}
}  // namespace

void selectOVRConrollerModel::awake() {
  const bool go = platform::vr().headsetModel() == platform::HeadsetModel::OculusGo;
  // Desktop mode shows the Go model.
  if (go || platform::desktopMode()) {
    controllerModel = GoController;
    if (gearVRController) gearVRController->setActive(false);
  } else {
    controllerModel = gearVRController;
    if (GoController) GoController->setActive(false);
  }
}

void selectOVRConrollerModel::useController(const std::string& handed, float size) {
  // Any text but exactly "Right" selects the left anchor, the "none" of
  // uniControllerInput::handed() included.
  vt::Object* anchor = handed == "Right" ? rightHandAnchor.get() : leftHandAnchor.get();
  if (OVRController && anchor) {
    OVRController->setParent(anchor);
    zeroLocalPose(OVRController.get());
  }
  if (!controllerModel) return;
  if (OVRController) controllerModel->setParent(OVRController.get());
  // Zeroed after the re-parenting, since a local pose only has meaning relative to the new parent.
  zeroLocalPose(controllerModel.get());
  // The first child may carry an offset of its own, which would hold the model away from the
  // anchor.
  if (vt::Object* first = controllerModel->child(0)) zeroLocalPose(first);
  controllerModel->setLocalScale(vt::Vec3(size));
}

void selectOVRConrollerModel::showController(bool controllerState, bool laserState) {
  if (controllerModel) controllerModel->setActive(controllerState);
  if (laserPointer) laserPointer->setActive(laserState);
}

}  // namespace game
