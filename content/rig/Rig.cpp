/*
 * Assembles the camera rig and the player's physical body as two separate object trees and records
 * their parts in a Rig. buildRig() makes the camera rig first, then the body, and last the
 * astronaut, which receives the Rig already filled in. Both trees get the same world pose and
 * share the constants for the eye point and the resting hands, so anchors and colliders coincide
 * at the start. Components are wired by pointer here, so a new anchor has to be both stored in the
 * Rig and handed to the components that use it.
 */
#include "content/rig/Rig.h"

#include "content/astronaut/Astronaut.h"
#include "content/rig/RigTracking.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/input/detectVRSystem.h"
#include "game/input/selectOVRConrollerModel.h"
#include "game/input/systemMenu.h"
#include "game/player/playerControl.h"

namespace content {
namespace {

// Seated player: the body's origin is the seat, the eyes 0.6 m above it, as the tracking runtimes report them.
constexpr float kEyeSeparation = 0.064f;  // metres
constexpr float kBodyMass = 0.5f;         // kg; with the suit's thrust this lets the speed limit be reached
const vt::Vec3 kEye{0, 0.6f, 0};
const vt::Vec3 kLeftHandRest{-0.2f, 0.25f, 0.3f};
const vt::Vec3 kRightHandRest{0.2f, 0.25f, 0.3f};

// Adds a collider but no renderer, so the shape exists for physics and is not drawn.
vt::Object* box(vt::World& w, const char* name, vt::Object* parent, vt::Vec3 at, vt::Vec3 size) {
  vt::Object* o = w.createObject(name, parent);
  o->setLocalPosition(at);
  o->addComponent<vt::BoxCollider>()->size = size;
  return o;
}

constexpr float kLaserRange = 20.0f;  // metres

// Mesh and material come in by value and are moved into the renderer; a caller passing a named
// material, such as `shell`, keeps its own reference and can use it again.
vt::Object* part(vt::World& w, const char* name, vt::Object* parent, vt::MeshRef mesh, vt::MaterialRef mat,
                 vt::Vec3 at = vt::Vec3(0), vt::Vec3 euler = vt::Vec3(0)) {
  vt::Object* o = w.createObject(name, parent);
  o->setLocalPosition(at);
  o->setLocalEulerAngles(euler);
  o->addComponent<vt::MeshRenderer>(std::move(mesh), std::move(mat));
  return o;
}

// The two controller models, each a root whose first child is the shell, at the grip with the pad forward.
void buildControllerModels(vt::World& w, Rig& rig) {
  auto shell = vt::Material::lit({0.12f, 0.12f, 0.14f, 1});
  auto pad = vt::Material::lit({0.3f, 0.32f, 0.36f, 1});
  auto light = vt::Material::unlit({0.3f, 0.7f, 1, 1});

  rig.gearVRController = w.createObject("GearVrController", rig.controller);
  // The capsule is tipped 90 degrees about X to lie along the controller. The touchpad and trigger
  // are children of this turned shell, so their offsets are in its frame, where Y runs along the
  // controller's length.
  vt::Object* gear = part(w, "GearVrControllerMesh", rig.gearVRController, vt::Mesh::capsule(0.02f, 0.14f), shell,
                          {0, 0, 0.02f}, {90, 0, 0});
  part(w, "touchpad", gear, vt::Mesh::cylinder(0.016f, 0.004f), pad, {0, 0.045f, 0.017f}, {90, 0, 0});
  part(w, "trigger", gear, vt::Mesh::box({0.014f, 0.02f, 0.012f}), pad, {0, 0.03f, -0.022f});

  rig.goController = w.createObject("OculusGoController", rig.controller);
  vt::Object* go =
      part(w, "OculusGoControllerMesh", rig.goController, vt::Mesh::box({0.038f, 0.022f, 0.12f}), shell, {0, 0, 0.02f});
  // The shell is not turned here, so Y is up. Its top face is at 0.022 / 2 = 0.011 m, and the
  // 0.004 m thick pad centred at 0.012 reaches 0.014, standing 3 mm proud.
  part(w, "touchpad", go, vt::Mesh::cylinder(0.015f, 0.004f), pad, {0, 0.012f, 0.035f});
  part(w, "statusLight", go, vt::Mesh::sphere(0.003f, 8, 6), light, {0, 0.012f, 0.06f});
}

void buildBody(vt::World& w, Rig& rig) {
  vt::Object* p = rig.player;
  auto* rb = p->addComponent<vt::RigidBody>();
  rb->mass = kBodyMass;
  rig.control = p->addComponent<game::playerControl>();

  // Colliders the grab switches off, so the held object does not push the hands and feet.
  box(w, "colliderLeftHand", p, kLeftHandRest, {0.12f, 0.12f, 0.18f});
  box(w, "colliderRightHand", p, kRightHandRest, {0.12f, 0.12f, 0.18f});
  // Seated legs: thighs forward, shins down.
  box(w, "collider_left_leg", p, {-0.12f, -0.2f, 0.3f}, {0.16f, 0.5f, 0.6f});
  // Each leg is a single box for thigh and shin: Y runs from -0.45 to 0.05 and Z from 0 to 0.6.
  // The two boxes leave 0.08 m between them.
  box(w, "collider_right_leg", p, {0.12f, -0.2f, 0.3f}, {0.16f, 0.5f, 0.6f});
  // The rest of the suit: named with "PL_" so sensors know it is the player.
  vt::Object* helmet = w.createObject("PL_helmet", p);
  // Centred on the eye point, so with a radius of 0.2 m the helmet spans 0.4 to 0.8 m above the
  // seat.
  helmet->setLocalPosition(kEye);
  helmet->addComponent<vt::SphereCollider>()->radius = 0.2f;
  vt::Object* torso = w.createObject("PL_torso", p);
  torso->setLocalPosition({0, 0.15f, -0.05f});
  auto* capsule = torso->addComponent<vt::CapsuleCollider>();
  capsule->radius = 0.24f;
  capsule->height = 0.8f;
  // The front face lies at -0.38 + 0.125 = -0.255, a little inside the torso's back at -0.05 -
  // 0.24 = -0.29, so no gap is left between them.
  box(w, "PL_backpack", p, {0, 0.2f, -0.38f}, {0.5f, 0.6f, 0.25f});
}

void buildCameraRig(vt::World& w, Rig& rig) {
  rig.cameraRig = w.createObject("OVRCameraRig");
  rig.trackingSpace = w.createObject("TrackingSpace", rig.cameraRig);
  rig.leftEye = w.createObject("LeftEyeAnchor", rig.trackingSpace);
  // Half the separation to the left, at x = -0.032. This is only the starting pose: RigTracking
  // recomputes both eyes from the centre eye each frame.
  rig.leftEye->setLocalPosition(kEye - vt::Vec3(kEyeSeparation / 2, 0, 0));
  rig.centerEye = w.createObject("CenterEyeAnchor", rig.trackingSpace);
  rig.centerEye->setLocalPosition(kEye);
  rig.centerEye->setTag("MainCamera");
  auto* camera = rig.centerEye->addComponent<vt::Camera>();
  camera->nearClipPlane = 0.05f;
  camera->backgroundColor = {0.01f, 0.01f, 0.03f, 1};
  rig.centerEye->addComponent<vt::AudioListener>();
  rig.rightEye = w.createObject("RightEyeAnchor", rig.trackingSpace);
  rig.rightEye->setLocalPosition(kEye + vt::Vec3(kEyeSeparation / 2, 0, 0));
  rig.leftHand = w.createObject("LeftHandAnchor", rig.trackingSpace);
  rig.leftHand->setLocalPosition(kLeftHandRest);
  rig.rightHand = w.createObject("RightHandAnchor", rig.trackingSpace);
  rig.rightHand->setLocalPosition(kRightHandRest);

  // Hangs from the right hand's anchor, so the models and the laser pointer below it follow that
  // hand without code of their own.
  rig.controller = w.createObject("OVRController", rig.rightHand);
  buildControllerModels(w, rig);
  rig.pointer = w.createObject("OVRControllerPointer", rig.controller);
  auto* laser = rig.pointer->addComponent<vt::LineRenderer>();
  // With local coordinates the beam turns with the controller by itself: its end stays 20 m along
  // the pointer's forward axis. The end colour has zero alpha, so the beam fades out instead of
  // stopping sharply.
  laser->useWorldSpace = false;
  laser->end = {0, 0, kLaserRange};
  laser->startWidth = 0.004f;
  laser->endWidth = 0.002f;
  laser->startColor = {1, 0.25f, 0.2f, 0.9f};
  laser->endColor = {1, 0.25f, 0.2f, 0};

  auto* models = rig.cameraRig->addComponent<game::selectOVRConrollerModel>();
  models->gearVRController = rig.gearVRController;
  models->GoController = rig.goController;
  models->OVRController = rig.controller;
  models->laserPointer = rig.pointer;
  models->rightHandAnchor = rig.rightHand;
  models->leftHandAnchor = rig.leftHand;
  rig.cameraRig->addComponent<game::systemMenu>();
  auto* tracking = rig.cameraRig->addComponent<RigTracking>();
  tracking->centerEye = rig.centerEye;
  tracking->leftEye = rig.leftEye;
  tracking->rightEye = rig.rightEye;
  tracking->leftHand = rig.leftHand;
  tracking->rightHand = rig.rightHand;
  // The same value as in the starting poses above; a different one would make the eyes jump on the
  // first tracked frame.
  tracking->eyeSeparation = kEyeSeparation;
  auto* detect = rig.cameraRig->addComponent<game::detectVRSystem>();
  detect->gearVRcontroller = rig.controller;
}

}  // namespace

Rig buildRig(vt::World& w, const RigPlacement& at) {
  Rig rig;
  w.beginBuild();
  rig.marker = w.createObject("OVR");
  // Has to come before the placement below, which uses rig.cameraRig.
  buildCameraRig(w, rig);
  rig.player = w.createObject("playerHandle");
  rig.player->setPosition(at.position);
  rig.player->setEulerAngles(at.eulerDegrees);
  // The camera rig is not yet a child of the player, so it needs the pose as well. When a
  // controller later parents it at zero offset, as SandboxController does, the view does not jump.
  rig.cameraRig->setPosition(at.position);
  rig.cameraRig->setEulerAngles(at.eulerDegrees);
  buildBody(w, rig);
  buildAstronaut(w, rig);
  w.endBuild();
  return rig;
}

}  // namespace content
