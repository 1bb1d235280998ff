// Physics in the voidtrek program: the physics world is there from the first scene on, so no subsystem is
// installed halfway through a frame when the first collider appears.
#include "app/Extension.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

class PhysicsExtension : public app::AppExtension {
 public:
  void install(vt::World& world, const app::Options&) override { world.ensureSystem<vt::PhysicsWorld>(); }
};

}  // namespace

VOIDTREK_APP_EXTENSION(PhysicsExtension)
