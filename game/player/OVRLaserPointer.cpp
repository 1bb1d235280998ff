/*
 * Late in each frame this picks the source object from the kind of controller, casts one ray from
 * it and moves the line and the reticle to match. The result goes to hitSomething or hitNothing,
 * which compare it with lastHitObject to decide who gets Enter and Exit. Clicks go to the object
 * under the ray. lastHitObject is a weak handle, since event handlers may destroy the object
 * between or during frames.
 */
#include "game/player/OVRLaserPointer.h"

#include "engine/automation/Json.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/ExecuteEvents.h"
#include "game/input/uniControllerInput.h"
#include "game/platform/Vr.h"

namespace game {
namespace {

using vt::ui::PointerEvent;

// A null `hit` leaves the point, normal and distance at their defaults, as for the Exit sent when
// the ray meets nothing.
vt::ui::PointerEventData eventFrom(vt::Object& source, const vt::RaycastHit* hit) {
  vt::ui::PointerEventData e;
  e.source = &source;
  if (hit) {
    e.worldPosition = hit->point;
    e.worldNormal = hit->normal;
    e.distance = hit->distance;
  }
  return e;
}

}  // namespace

void OVRLaserPointer::start() {
  reticle = vt::find("reticle");
  if (vt::Object* sfx = vt::find("SFX")) UCI = sfx->getComponent<uniControllerInput>();
  headController = vt::find("CenterEyeAnchor");
  handController = vt::find("OVRController");
  LR = object()->getComponent<vt::LineRenderer>();
  // The line is placed in world space each frame, wherever the pointer object itself sits.
  if (LR) LR->useWorldSpace = true;
  LM = kPointerLayers;
}

void OVRLaserPointer::chooseSource() {
  static const std::string unknown = "none";
  const std::string& kind = UCI ? UCI->ovrControllerType() : unknown;
  // Any kind but the headset's touchpad takes the hand controller as source. An unknown kind
  // leaves laserRange as it was: 0 until a known kind has been seen.
  gearVRController = kind == "gearHeadMountedControl" ? headController : handController;
  if (kind == "gearTouchController") {
    if (LR) LR->setEnabled(true);
    laserRange = kRange;
  } else if (kind == "gearHeadMountedControl") {
    if (LR) LR->setEnabled(false);
    laserRange = kRange;
  }
}

void OVRLaserPointer::lateUpdate() {
  chooseSource();
  if (vt::Object* source = gearVRController.get()) pointAt(*source);
}

void OVRLaserPointer::pointAt(vt::Object& source) {
  const vt::Vec3 from = source.position(), dir = source.forward(), end = from + dir * laserRange;
  const bool fromHand = &source == handController.get();
  if (fromHand && LR) {
    LR->start = from;
    LR->end = end;
  }
  // The far end of the ray is the default place; a hit below moves the reticle onto the surface
  // and turns it along the normal.
  if (reticle) {
    reticle->setPosition(end);
    reticle->setLocalRotation(vt::math::identity());
  }
  vt::RaycastHit hit;
  // With no range yet (input kind unknown) the ray reaches nothing, not even what the source sits inside.
  if (laserRange > 0 && vt::Physics::raycast(from, dir, hit, laserRange, LM)) {
    if (reticle) {
      reticle->setPosition(hit.point);
      reticle->setForward(hit.normal);
    }
    if (fromHand && LR) LR->end = hit.point;
    hitSomething(source, hit);
  } else {
    hitNothing(source);
  }
}

void OVRLaserPointer::hitSomething(vt::Object& source, const vt::RaycastHit& hit) {
  // Handlers may destroy anything, the object the ray hit included: it is held by a weak handle throughout.
  const vt::Ref<vt::Object> hitObject = hit.object();
  const vt::ui::PointerEventData e = eventFrom(source, &hit);
  // Exit goes out before Enter, and both carry the new hit. If the Exit handler destroys the
  // object just hit, its handle reads null and no Enter is sent.
  if (hitObject.get() != lastHitObject.get()) {
    if (vt::Object* previous = lastHitObject.get()) vt::ui::ExecuteEvents::execute(previous, PointerEvent::Exit, e);
    lastHitObject = hitObject;
    if (vt::Object* entered = hitObject.get()) vt::ui::ExecuteEvents::execute(entered, PointerEvent::Enter, e);
  }
  // Read again here because the Enter handler may have destroyed the object.
  vt::Object* target = lastHitObject.get();
  if (!target) return;
  if (platform::desktopMode()) {
    if (vt::Input::getKeyDown(vt::Key::A)) vt::ui::ExecuteEvents::execute(target, PointerEvent::Down, e);
    if (vt::Input::getKeyUp(vt::Key::A)) vt::ui::ExecuteEvents::execute(target, PointerEvent::Click, e);
  }
  if (UCI && UCI->touchPadButtonUp()) vt::ui::ExecuteEvents::execute(target, PointerEvent::Click, e);
}

void OVRLaserPointer::hitNothing(vt::Object& source) {
  vt::Object* previous = lastHitObject.get();
  // Cleared before Exit goes out, so a handler no longer finds the old object here and further
  // misses send nothing.
  lastHitObject.reset();
  if (previous) vt::ui::ExecuteEvents::execute(previous, PointerEvent::Exit, eventFrom(source, nullptr));
}

void OVRLaserPointer::describe(vt::JsonLine& j) const {
  j.add("laserRange", laserRange).add("lastHitObject", lastHitObject ? lastHitObject->name() : std::string());
  if (gearVRController) j.add("pointerSource", gearVRController->name());
}

}  // namespace game
