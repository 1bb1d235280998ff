#include "content/sandbox/Sandbox.h"

#include "content/sandbox/FlightSpace.h"
#include "content/sandbox/Spinner.h"
#include "content/sandbox/UiPanel.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"

namespace content {
namespace {

void buildSandbox(vt::World& w) {
  vt::Object* root = w.createObject("sandbox");
  vt::Object* cam = w.createObject("Main Camera", root);
  cam->setLocalPosition({0, 1.5f, -4});
  vt::Object* cube = w.createObject("spinningCube", root);
  cube->setLocalPosition({0, 1, 0});
  cube->addComponent<Spinner>()->degreesPerSecond = {15, 40, 0};
  vt::Object* ring = w.createObject("ring", root);
  ring->setLocalPosition({2, 1, 1});
  ring->addComponent<Spinner>()->degreesPerSecond = {0, 0, 60};
  buildUiPanel(root);
  buildFlightSpace(w);
  vt::Log::line("sandbox ready");
}

}  // namespace

void registerSandbox() { vt::Scenes::add("sandbox", buildSandbox); }

}  // namespace content
