// Headless 1280x720 frames on llvmpipe: 200 lit meshes and 50 world texts, at each quality level.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/automation/Headless.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Gl.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Quality.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextMesh.h"

namespace {

void buildScene(vt::World& w) {
  vt::Object* cam = w.createObject("Main Camera");
  cam->setPosition({0, 4, -14});
  cam->lookAt({0, 0, 6});
  cam->addComponent<vt::Camera>();
  vt::Object* sun = w.createObject("sun");
  sun->setEulerAngles({45, 20, 0});
  auto* l = sun->addComponent<vt::Light>();
  l->type = vt::LightType::Directional;
  for (int i = 0; i < 8; ++i) {
    vt::Object* lamp = w.createObject("lamp");
    lamp->setPosition({-12.0f + i * 3.5f, 2, 4});
    lamp->addComponent<vt::Light>()->range = 6;
  }
  // Four meshes are built once and shared, 50 objects to each; the materials are made per object.
  vt::MeshRef shapes[4] = {vt::Mesh::box(), vt::Mesh::sphere(0.5f), vt::Mesh::cylinder(0.4f, 1), vt::Mesh::torus(0.4f, 0.12f)};
  for (int i = 0; i < 200; ++i) {
    vt::Object* o = w.createObject("mesh");
    // Integer division lays out 20 columns, 5 rows and 2 layers, with i % 3 staggering the depth.
    // Object 147 is column 7, row 2, layer 1: x = -3.5, y = 0.4, z = 6.
    o->setPosition({-14.0f + (i % 20) * 1.5f, -2.0f + (i / 20 % 5) * 1.2f, (i / 100) * 6.0f + (i % 3)});
    o->setEulerAngles({i * 7.0f, i * 13.0f, 0});
    auto mat = vt::Material::lit({0.3f + (i % 7) * 0.1f, 0.5f, 0.9f - (i % 5) * 0.15f, 1});
    o->addComponent<vt::MeshRenderer>(shapes[i % 4], mat);
  }
  for (int i = 0; i < 50; ++i) {
    vt::Object* o = w.createObject("label");
    // Ten columns and five rows: label 37 sits at x = 6.2, y = 2.7.
    o->setPosition({-12.0f + (i % 10) * 2.6f, 4.5f - (i / 10) * 0.6f, 2});
    auto* t = o->addComponent<vt::TextMesh>();
    t->text = "Panel " + std::to_string(i) + "\nready";
    t->size = 0.25f;
  }
}

void BM_RenderFrame720p(benchmark::State& state) {
  vt::Log::setEcho(false);
  // The level is set by a static call and not on the world, so it outlasts this run; the end of
  // the function puts it back to 3.
  vt::Quality::set(static_cast<int>(state.range(0)));
  vt::World world;
  world.setScreenSize({1280, 720});
  auto& render = vt::RenderSystem::of(world);
  // Headless runs draw only on capture, so without this the loop would time frames with no
  // picture.
  render.setDrawEveryFrame(true);
  buildScene(world);
  vt::HeadlessHost host(world);
  host.frames(3);  // uploads and shader builds out of the way
  // Drains the warm-up drawing, which would otherwise be charged to the first timed frame.
  glFinish();
  for (auto _ : state) {
    host.step();
    glFinish();  // llvmpipe draws on its own threads: count the frame as done when the picture is
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["drawCalls"] = render.stats().drawCalls;
  vt::Quality::set(3);
}
// Real time, because the CPU time of this thread would miss the work on llvmpipe's threads.
BENCHMARK(BM_RenderFrame720p)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
