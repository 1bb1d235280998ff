#include "game/player/handPushTrigger.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/core/World.h"

namespace game {

void handPushTrigger::start() {
  vt::Object* suit = vt::find("suiteHandler");
  vt::Object* model = suit ? suit->child(0) : nullptr;
  anim = model ? model->getComponent<vt::Animator>() : nullptr;
}

void handPushTrigger::onTriggerEnter(vt::Collider& other) {
  // Things a hand passes through on purpose (a handle's reach zone, a button's press zone) carry this mark.
  if (other.object()->name().find("noHandPush") != std::string::npos) return;
  cancelAll();
  if (!anim) return;
  const std::string& own = object()->name();
  if (own == kLeftName) anim->setTrigger("leftHandOut");
  else if (own == kRightName) anim->setTrigger("rightHandOut");
}

}  // namespace game
