#pragma once
// On each satellite handle: a hand that enters the handle's volume grabs it, and the player's body is pulled onto
// the handle and welded to the satellite (the pull and the weld are playerControl's).
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace game {

class playerControl;

class grabTrigger : public vt::Component {
 public:
  // Set in the scene.
  vt::Ref<vt::Object> targetIK_right;   // where the right hand goes on the handle
  vt::Ref<vt::Object> targetIK_left;    // where the left hand goes
  vt::Ref<vt::Object> targetRigidBody;  // the object the body is welded to
  vt::Ref<vt::Object> grabText;         // hint shown until grabbed
  vt::Ref<vt::Object> letGoText;        // hint shown while held
  vt::Ref<vt::Object> playerAnchor;     // the pose the body is pulled to
  // Found on the first frame.
  vt::Ref<vt::Object> playerHandle;
  vt::Ref<game::playerControl> playerControl;

  void start() override;
  void onTriggerEnter(vt::Collider& other) override;

 private:
  bool refuses(const vt::Collider& other) const;
};

}  // namespace game
