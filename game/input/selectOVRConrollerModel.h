#pragma once
// Rig component: shows the Oculus Go or the Gear VR controller model and attaches it to the hand anchor of the
// hand that holds it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace game {

class selectOVRConrollerModel : public vt::Component {
 public:
  vt::Ref<vt::Object> gearVRController;
  vt::Ref<vt::Object> GoController;
  vt::Ref<vt::Object> controllerModel;
  vt::Ref<vt::Object> OVRController;
  vt::Ref<vt::Object> laserPointer;
  vt::Ref<vt::Object> rightHandAnchor;
  vt::Ref<vt::Object> leftHandAnchor;

  /// Puts the controller in the "Right" or the other hand, the model scaled by `size`.
  void useController(const std::string& handed, float size);
  /// Shows or hides the model and the laser.
  void showController(bool controllerState, bool laserState);

  void awake() override;
};

}  // namespace game
