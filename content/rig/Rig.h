#pragma once
// The VR rig and the player body that every scene uses: the "OVR" marker, the camera rig "OVRCameraRig" with
// its eye and hand anchors, the controller with its two models and the laser pointer object, and "playerHandle",
// the player's rigid body with its colliders and `playerControl`. A level controller re-parents the camera rig
// under "playerHandle" on its first frame.
#include "engine/core/Math.h"

namespace vt {
class World;
class Object;
}  // namespace vt

namespace game {
class playerControl;
}

namespace content {

struct Rig {
  vt::Object* marker = nullptr;         // "OVR"
  vt::Object* cameraRig = nullptr;      // "OVRCameraRig"
  vt::Object* trackingSpace = nullptr;  // "TrackingSpace"
  vt::Object* centerEye = nullptr;      // "CenterEyeAnchor", the head camera
  vt::Object* leftEye = nullptr;        // "LeftEyeAnchor"
  vt::Object* rightEye = nullptr;       // "RightEyeAnchor"
  vt::Object* leftHand = nullptr;       // "LeftHandAnchor"
  vt::Object* rightHand = nullptr;      // "RightHandAnchor"
  vt::Object* controller = nullptr;     // "OVRController"
  vt::Object* gearVRController = nullptr;
  vt::Object* goController = nullptr;
  vt::Object* pointer = nullptr;  // "OVRControllerPointer"
  vt::Object* player = nullptr;   // "playerHandle"
  game::playerControl* control = nullptr;
};

struct RigPlacement {
  vt::Vec3 position{0};      // world position of the body (metres)
  vt::Vec3 eulerDegrees{0};  // world orientation of the body
};

/// Builds the rig and the player body, the body at `at`.
Rig buildRig(vt::World& world, const RigPlacement& at = {});

}  // namespace content
