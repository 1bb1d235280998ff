#pragma once
// The one source of player input. Lives on the services object "SFX" so the input kind found on the opening
// screen stays in force in every later scene, and answers the same queries whichever headset family and input
// device is in use: a hand-held pointer controller, the touchpad on the side of the headset, or (desktop mode)
// keyboard and mouse.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace game {

class playerControl;

class uniControllerInput : public vt::Component {
 public:
  std::string controllerType;
  vt::Ref<vt::Object> controllerPointer;
  vt::Ref<vt::Object> controllerModel;
  vt::Ref<vt::Component> OVRMenu;
  bool initiated = false;
  bool thrustFoward = false;
  bool thrustBackwards = false;
  vt::Vec2 initialTouchPos{0};
  bool makeHandMoveWithController = false;
  bool allowHeadMountedSwipeDownMenu = true;
  vt::Vec3 controllerBasePos{0};
  bool allowControllerSwitch = false;
  bool recentlyRecentered = false;
  vt::Vec3 editorStartHeadRotation{0};
  vt::Vec2 editorMouseStartPosition{0};
  vt::Ref<vt::Object> vrCamera;
  vt::Ref<game::playerControl> playerControl;

  /// The input kind: "none", "gearTouchController" or "gearHeadMountedControl".
  const std::string& ovrControllerType() const { return _ovrControllerType; }
  void ovrControllerType(std::string kind) { _ovrControllerType = std::move(kind); }

  /// Reads the rig of the scene that just started; each scene's main controller calls it on its first frame.
  void Init();
  /// Shows or hides the laser pointer and the hand-held controller.
  void pointerVisible(bool state);
  /// Re-parents `target` under `newParent`, keeping its world orientation and its local position.
  void changeParentKeepLocalPos(vt::Object* target, vt::Object* newParent);

  bool commandThrustForward() const;
  bool commandThrustBackwards() const;
  bool touchPadClick() const;
  bool touchPadButtonDown() const;
  bool touchPadButtonUp() const;
  bool touchPadTouchDown() const;
  bool touchPadIsTouching() const;
  bool touchPadTouchUp() const;
  /// 0..1 on both axes with y = 0 at the top of the pad (hand controller); reported mouse / 750 (headset pad).
  vt::Vec2 touchPadPosition() const;
  bool menuButtonClick() const;
  bool backButtonUp() const;
  /// Reading it clears the one-shot recentre flag of the Daydream rig.
  bool recentered();
  bool recenterState() const { return false; }
  bool recenterDown() const { return false; }
  vt::Quat controllerOrientation() const;
  /// "Right", "Left" or "none".
  std::string handed() const;

  void start() override;
  void update() override;
  void describe(vt::JsonLine& j) const override;

 private:
  bool isOVR() const { return controllerType == "OVR"; }
  bool handKind() const { return isOVR() && _ovrControllerType == "gearTouchController"; }
  bool headKind() const { return isOVR() && _ovrControllerType == "gearHeadMountedControl"; }
  void trackHeadsetSwipes();
  void switchControllerKind();
  void desktopHeadLook();
  void notifyKindSwitch();

  std::string _ovrControllerType;
};

}  // namespace game
