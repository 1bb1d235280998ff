// The player's body each frame: the laser pointer's step (ray cast over the development scene, the reticle, and
// events when the ray moves to another object) and the astronaut's pose (animator layers, the IK pass, two arms).
#include <benchmark/benchmark.h>

#include <memory>

#include "content/Content.h"
#include "engine/anim/Animator.h"
#include "engine/anim/HumanoidRig.h"
#include "engine/automation/Headless.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/vr/SimulatedVr.h"
#include "engine/vr/VrSystem.h"
#include "game/input/uniControllerInput.h"
#include "game/player/OVRLaserPointer.h"
#include "game/player/astronaughtIK.h"
#include "game/player/playerControl.h"

namespace {

// The development scene with a hand controller, as a player starts it.
struct Scene {
  vt::World world;
  vt::HeadlessHost host{world};
  Scene() {
    vt::Log::setEcho(false);
    vt::SimulatedVr::install(world).setController(vt::VrController::RightRemote);
    vt::Object* services = world.createObject("SFX");
    services->addComponent<game::uniControllerInput>();
    world.markPersistent(services);
    content::registerAll();
    world.loadSceneNow("sandbox");
    host.frames(10);
  }
};

void BM_LaserPointerStep(benchmark::State& state) {
  Scene s;
  auto* laser = s.world.findComponent<game::OVRLaserPointer>();
  vt::Object* controller = s.world.find("OVRController");
  vt::Object* a = s.world.find("practiceBlock_1");
  vt::Object* b = s.world.find("practiceBlock_3");
  const bool switching = state.range(0) != 0;
  int n = 0;
  controller->lookAt(a->position());
  for (auto _ : state) {
    // Steady: resting on one block. Switching: a different block every step (an exit and an enter each time).
    if (switching) controller->lookAt((n++ & 1) ? b->position() : a->position());
    laser->lateUpdate();
  }
  state.SetLabel(switching ? "moving between two blocks" : "resting on a block");
}
BENCHMARK(BM_LaserPointerStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_AstronautPose(benchmark::State& state) {
  Scene s;
  vt::Object* model = s.world.find("astronaut");
  auto* anim = model->getComponent<vt::Animator>();
  auto* rig = model->getComponent<vt::HumanoidRig>();
  auto* ik = model->getComponent<game::astronaughtIK>();
  auto* control = s.world.find("playerHandle")->getComponent<game::playerControl>();
  control->activeGrabHand = "both";
  control->grabTarget = s.world.find("handTarget_right");
  control->enableHandToTarget = true;
  for (auto _ : state) {
    rig->undoIK();
    anim->evaluate(1.0f / 72);
    ik->onAnimatorIK(0);
    rig->solveIK();
  }
}
BENCHMARK(BM_AstronautPose)->Unit(benchmark::kMicrosecond);

}  // namespace
