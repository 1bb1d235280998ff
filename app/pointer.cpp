// Automation commands for the laser pointer: "point at NAME" turns the pointer's source (the hand controller, or
// the head with the headset's touchpad) to the named object's centre through the VR runtime, and "pointer click"
// clicks the way a player does, so the click travels the game's own input path.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/Extension.h"
#include "engine/automation/Script.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/vr/SimulatedVr.h"
#include "engine/vr/VrSystem.h"
#include "game/input/uniControllerInput.h"
#include "game/player/OVRLaserPointer.h"

namespace {

using Args = std::vector<std::string>;

// The laser pointer of the scene and the input kind it points with.
struct Pointing {
  game::OVRLaserPointer* laser = nullptr;
  vt::VrRuntime* vr = nullptr;
  vt::SimulatedVr* simulated = nullptr;
  std::string kind;
};

bool findPointing(vt::ScriptContext& c, Pointing& p, std::string& error) {
  p.laser = c.world().findComponent<game::OVRLaserPointer>(true);
  if (!p.laser) return error = "no active laser pointer in the scene", false;
  p.vr = &c.world().ensureSystem<vt::VrSystem>().runtime();
  p.simulated = dynamic_cast<vt::SimulatedVr*>(p.vr);
  if (!p.simulated && !p.vr->desktopMode())
    return error = "the pointer commands need the desktop or the simulated VR runtime", false;
  p.kind = p.laser->UCI ? p.laser->UCI->ovrControllerType() : "none";
  return true;
}

// The centre of what the pointer is to hit: its collider's centre, else its origin.
vt::Vec3 centreOf(const vt::Object& o) {
  const auto* col = o.getComponent<vt::Collider>();
  return col ? o.transformPoint(col->center) : o.position();
}

vt::Quat parentRotation(const vt::Object& o) { return o.parent() ? o.parent()->rotation() : vt::math::identity(); }

vt::Object* handAnchorOf(vt::Object* o) {
  for (; o; o = o->parent())
    if (o->name() == "RightHandAnchor" || o->name() == "LeftHandAnchor") return o;
  return nullptr;
}

// The anchor's rotation in tracking space (what the runtime reports for the remote) that aims the controller at
// `target`. The controller may sit off the anchor, so its position moves with the answer: a few rounds settle it.
vt::Quat aimController(const vt::Object& anchor, const vt::Object& controller, const vt::Vec3& target) {
  const vt::Quat space = parentRotation(anchor);
  const vt::Quat anchorRot = anchor.rotation();
  const vt::Quat held = glm::inverse(anchorRot) * controller.rotation();
  const vt::Vec3 offset = glm::inverse(anchorRot) * (controller.position() - anchor.position());
  const vt::Vec3 up = space * vt::math::up();
  vt::Quat local = anchor.localRotation();
  for (int round = 0; round < 4; ++round) {
    const vt::Vec3 from = anchor.position() + space * local * offset;
    local = glm::inverse(space) * vt::math::lookRotation(target - from, up) * glm::inverse(held);
  }
  return local;
}

bool pointController(vt::ScriptContext& c, const Pointing& p, const vt::Vec3& target, std::string& error) {
  vt::Object* controller = p.laser->handController.get();
  vt::Object* anchor = handAnchorOf(controller);
  if (!controller || !anchor) return error = "the hand controller is not under a hand anchor", false;
  const vt::Quat aim = aimController(*anchor, *controller, target);
  if (p.simulated) {
    p.simulated->setControllerRotation(aim);
    return true;
  }
  // The desktop aims the controller through the mouse's place in the head's view.
  const vt::Object* head = p.vr->viewHead();
  if (!head) return error = "the desktop runtime has no head view to aim through", false;
  const vt::Vec3 f = glm::inverse(head->localRotation()) * (aim * vt::math::forward());
  if (f.z <= 1e-4f) {
    c.fail("cannot point the mouse at an object behind the view");
    return true;
  }
  const vt::Vec2 screen = c.world().screenSize();
  const float tanHalf = std::tan(p.vr->viewFieldOfView() * 0.5f * vt::math::kDeg2Rad);
  const vt::Vec2 ndc(f.x / f.z / (tanHalf * screen.x / screen.y), f.y / f.z / tanHalf);
  c.world().input().setMousePosition((ndc + 1.0f) * 0.5f * screen);
  return true;
}

bool pointHead(const Pointing& p, const vt::Vec3& target, std::string& error) {
  vt::Object* head = p.laser->headController.get();
  if (!head) return error = "no head (\"CenterEyeAnchor\") to point with", false;
  const vt::Vec3 f = glm::normalize(glm::inverse(parentRotation(*head)) * (target - head->position()));
  const float yaw = std::atan2(f.x, f.z) * vt::math::kRad2Deg;
  const float pitch = -std::asin(std::clamp(f.y, -1.0f, 1.0f)) * vt::math::kRad2Deg;
  if (p.simulated)
    p.simulated->setHeadLook(yaw + p.simulated->recentredYaw(), pitch);
  else
    head->setLocalRotation(vt::math::euler(pitch, yaw, 0));
  return true;
}

bool pointAt(vt::ScriptContext& c, const Args& a, std::string& error) {
  if (a.size() != 1) return error = "usage: point at NAME", false;
  Pointing p;
  if (!findPointing(c, p, error)) return false;
  vt::Object* o = c.world().find(a[0]);
  if (!o) {
    c.fail("no active object named \"" + a[0] + "\" to point at");
    return true;
  }
  const vt::Vec3 target = centreOf(*o);
  if (!(p.kind == "gearHeadMountedControl" ? pointHead(p, target, error) : pointController(c, p, target, error)))
    return false;
  // The runtime reports the new aim at the next frame's input stage; the laser casts at that frame's end.
  c.stepFrames(1);
  return true;
}

bool pointerClick(vt::ScriptContext& c, const Args& a, std::string& error) {
  if (!a.empty()) return error = "usage: pointer click", false;
  Pointing p;
  if (!findPointing(c, p, error)) return false;
  vt::InputState& in = c.world().input();
  // Press for one frame, then the frame in which the release is seen.
  if (!p.simulated) {
    in.setKey(vt::Key::Space, true);
    c.stepFrames(1);
    in.setKey(vt::Key::Space, false);
  } else if (p.kind == "gearTouchController") {
    p.simulated->setButton(vt::VrButton::TouchpadClick, true);
    c.stepFrames(1);
    p.simulated->setButton(vt::VrButton::TouchpadClick, false);
  } else if (p.kind == "gearHeadMountedControl") {
    in.setMouseButton(0, true);
    c.stepFrames(1);
    in.setMouseButton(0, false);
  } else {
    c.fail("the input kind is not known yet (\"" + p.kind + "\"): there is nothing to click with");
    return true;
  }
  c.stepFrames(1);
  return true;
}

class PointerExtension : public app::AppExtension {
 public:
  void registerCommands() override {
    vt::Script::addCommand("point at", pointAt);
    vt::Script::addCommand("pointer click", pointerClick);
  }
};

}  // namespace

VOIDTREK_APP_EXTENSION(PointerExtension)
