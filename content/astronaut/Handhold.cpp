#include "content/astronaut/Handhold.h"

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/TextMesh.h"
#include "game/player/grabTrigger.h"

namespace content {
namespace {

// The wrist stops in front of the bar so the curled fingers close round it, thumb side up.
constexpr float kGripX = 0.1f;           // metres either side of the bar's middle
constexpr float kWristBeforeBar = 0.09f;  // metres
const vt::Vec3 kGripEuler{-90, 0, 0};

vt::Object* gripPoint(vt::Object* handle, const char* name, float x) {
  vt::Object* p = handle->world().createObject(name, handle);
  p->setLocalPosition({x, 0, -kWristBeforeBar});
  p->setLocalEulerAngles(kGripEuler);
  return p;
}

vt::Object* hint(vt::Object* handle, const char* name, const char* text, vt::Color color) {
  vt::Object* o = handle->world().createObject(name, handle);
  o->setLocalPosition({0, 0.16f, -0.05f});
  auto* t = o->addComponent<vt::TextMesh>();
  t->text = text;
  t->size = 0.07f;
  t->alignment = vt::HAlign::Center;
  t->color = color;
  return o;
}

}  // namespace

game::grabTrigger* fitHandhold(vt::Object* handle, vt::Object* body, vt::Object* playerAnchor) {
  vt::World& w = handle->world();
  w.beginBuild();
  // The zone reaches out in front of the bar, so a hand gets there before the knees meet the body it is on. Hands
  // pass into it on purpose: no push-out.
  vt::Object* zone = w.createObject("grabZone_noHandPush", handle);
  zone->setLocalPosition({0, 0, -0.25f});
  auto* box = zone->addComponent<vt::BoxCollider>();
  box->size = {0.7f, 0.4f, 0.6f};
  box->isTrigger = true;
  auto* grab = zone->addComponent<game::grabTrigger>();
  grab->targetIK_left = gripPoint(handle, "handTarget_left", -kGripX);
  grab->targetIK_right = gripPoint(handle, "handTarget_right", kGripX);
  grab->targetRigidBody = body;
  grab->playerAnchor = playerAnchor;
  grab->grabText = hint(handle, "grabText", "fly a hand into the handle", {0.95f, 0.9f, 0.5f, 1});
  grab->letGoText = hint(handle, "letGoText", "double click to let go", {0.5f, 0.95f, 0.6f, 1});
  w.endBuild();
  return grab;
}

}  // namespace content
