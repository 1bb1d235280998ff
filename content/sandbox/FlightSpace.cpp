#include "content/sandbox/FlightSpace.h"

#include "content/astronaut/Handhold.h"
#include "content/astronaut/PointerPractice.h"
#include "content/rig/Rig.h"
#include "content/sandbox/SandboxController.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace content {
namespace {

struct Looks {
  vt::MaterialRef rock = vt::Material::lit({0.42f, 0.38f, 0.34f, 1});
  vt::MaterialRef beam = vt::Material::lit({0.7f, 0.72f, 0.75f, 1});
  vt::MaterialRef crate = vt::Material::lit({0.85f, 0.45f, 0.12f, 1});
  vt::MaterialRef handhold = vt::Material::lit({0.95f, 0.85f, 0.2f, 1});
};

vt::Object* rock(vt::World& w, vt::Object* parent, const Looks& looks, const char* name, vt::Vec3 at, float radius) {
  vt::Object* o = w.createObject(name, parent);
  o->setLocalPosition(at);
  o->addComponent<vt::SphereCollider>()->radius = radius;
  o->addComponent<vt::MeshRenderer>(vt::Mesh::sphere(radius, 20, 12), looks.rock);
  return o;
}

vt::Object* beam(vt::World& w, vt::Object* parent, const Looks& looks, const char* name, vt::Vec3 at, vt::Vec3 euler,
                 vt::Vec3 size) {
  vt::Object* o = w.createObject(name, parent);
  o->setLocalPosition(at);
  o->setLocalEulerAngles(euler);
  o->addComponent<vt::BoxCollider>()->size = size;
  o->addComponent<vt::MeshRenderer>(vt::Mesh::box(size), looks.beam);
  return o;
}

// A floating crate with a handle bar on its side and the pose the body is pulled to when a hand grabs it.
void crate(vt::World& w, vt::Object* parent, const Looks& looks, const char* name, vt::Vec3 at, float yawDegrees) {
  vt::Object* c = w.createObject(name, parent);
  c->setLocalPosition(at);
  c->setLocalEulerAngles({0, yawDegrees, 0});
  c->addComponent<vt::BoxCollider>()->size = {1, 1, 1};
  c->addComponent<vt::RigidBody>()->mass = 4;
  c->addComponent<vt::MeshRenderer>(vt::Mesh::box({1, 1, 1}), looks.crate);
  vt::Object* handle = w.createObject("handhold", c);
  handle->setLocalPosition({0, 0, -0.58f});
  handle->addComponent<vt::BoxCollider>()->size = {0.5f, 0.05f, 0.05f};
  handle->addComponent<vt::MeshRenderer>(vt::Mesh::box({0.5f, 0.05f, 0.05f}), looks.handhold);
  // Held, the bar is at the seated player's hand height, an arm's length ahead.
  vt::Object* anchor = w.createObject("playerAnchor", handle);
  anchor->setLocalPosition({0, -0.2f, -0.5f});
  fitHandhold(handle, c, anchor);
}

// Where the player starts: beside the scene's other exhibits, facing past them into open space.
const vt::Vec3 kStart{3, 1, -10};

}  // namespace

void buildFlightSpace(vt::World& w) {
  buildRig(w, {kStart, {0, 0, 0}});
  w.beginBuild();
  vt::Object* space = w.createObject("flightSpace");
  space->setPosition(kStart);
  const Looks looks;
  // Handholds off to the sides, obstacles around but none straight ahead of the start, so a straight run is free.
  crate(w, space, looks, "crate_1", {3, 0, 6}, -30);
  crate(w, space, looks, "crate_2", {-4, 1, 10}, 40);
  crate(w, space, looks, "crate_3", {1.5f, -2, 16}, 180);
  rock(w, space, looks, "rock_1", {-6, -1, 4}, 1.5f);
  rock(w, space, looks, "rock_2", {7, 2, 14}, 2.5f);
  rock(w, space, looks, "rock_3", {-3, 4, 22}, 2);
  beam(w, space, looks, "beam_1", {5, -3, 24}, {0, 30, 60}, {0.4f, 8, 0.4f});
  beam(w, space, looks, "beam_2", {-8, 2, 18}, {20, 0, 0}, {0.4f, 0.4f, 10});
  buildPointerPractice(w, space, {1.4f, 0.45f, 2.4f});
  w.createObject("controller", space)->addComponent<SandboxController>();
  w.endBuild();
}

}  // namespace content
