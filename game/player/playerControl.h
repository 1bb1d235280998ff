#pragma once
// The player's body in zero gravity, on "playerHandle". Thrust pushes the body along its own forward axis and
// looking away from that axis turns the body toward where the head looks; a grab pulls the body onto a handle and
// welds it there. Three cadences: an input step every 0.1 s, the physics step, and a per-frame double click.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace vt {
class RigidBody;
class Animator;
}  // namespace vt

namespace game {

class uniControllerInput;
class SoundEffects;

class playerControl : public vt::Component {
 public:
  static vt::Ref<uniControllerInput> UCI;

  vt::Ref<vt::RigidBody> playerRB;
  vt::Ref<SoundEffects> sfx;
  vt::Ref<vt::Object> playerHead;
  vt::Ref<vt::Animator> astroAnim;
  bool allowMovement = false;
  float thrustPower = 0;
  float originalThrustPower = 25;
  float maxHeadTurnAngle = 50;
  float maxSpinSpeed = 2;
  float speedLimit = 3;
  float maxDistance = 1000;
  vt::Ref<vt::Object> maxDistanceAnchor;
  float xSpinRate = 0;
  float ySpinRate = 0;
  vt::Vec3 forceToAdd{0};
  vt::Vec3 torqueToAdd{0};
  std::string action;
  bool hasThrusted = false;
  bool flightAssistMode = true;
  bool targetAutoRotate = false;
  vt::Vec3 targetRotation{0, 0, 1};
  bool playerInsideShuttle = false;
  bool grabActive = false;
  std::string activeGrabHand;
  vt::Ref<vt::Object> grabTarget;
  bool enableHandToTarget = false;
  bool enableHandToController = false;
  bool playerOverridePosition = false;
  vt::Ref<vt::Object> playerOverrideTargetGO;
  vt::Ref<vt::Object> playerTransformPreGrab;
  float grabTransTime = 0;
  vt::Ref<vt::Object> jointTarget;
  vt::Ref<vt::Object> grabText;
  vt::Ref<vt::Object> grabReleaseText;
  bool allowDoubleClick = true;
  float clickTime = 0;
  std::string playerHanded = "none";
  std::string controllerGrabAnim;
  std::string controllerGrabEndAnim;

  playerControl();
  playerControl(const playerControl&) = default;

  /// "off": no damping; any other text: linear and angular drag 3.
  void changeFlightMode(const std::string& mode);
  /// Lets go of a handle: removes the weld and gives the body its colliders back.
  void releaseHandGrab();
  /// Starts turning the body to face `target` (not while inside the shuttle).
  void turnTo(vt::Object* target);
  void setPlayerInsideShuttle(bool inside) { playerInsideShuttle = inside; }
  /// Stops all linear and angular motion.
  void killPlayerMotion();
  /// Back to the origin facing (0, 180, 0), at rest.
  void resetPlayerPosition();
  /// Finger-pointing pose of the "right" or the other hand.
  void pointFinger(bool state, const std::string& finger);
  /// Controller-holding pose of the hand that holds the controller.
  void grabControllerAnim(bool state);

  /// One input step: thrust and steering from the controls and the head (scheduled every 0.1 s).
  void inputStep();

  void awake() override;
  void start() override;
  void update() override;
  void fixedUpdate() override;
  void describe(vt::JsonLine& j) const override;

 private:
  void playEffect(int index, bool play);
  void pullOntoHandle();
  void weldToJointTarget();
  void autoRotate();
};

/// Head yaw or pitch in degrees (0..360) as a signed angle in -180..180.
float signedHeadAngle(float degrees);

}  // namespace game
