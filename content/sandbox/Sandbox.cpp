/*
 * Registers a builder that fills the development scene in one pass. Lights and simple exhibits go
 * under one "sandbox" root, followed by the larger pieces from their own builders. The UI panel
 * and the achievement corner hang from that root, while the flying space and the development panel
 * are given the world itself. The order of those last calls matters, because one of them looks up
 * objects another has made.
 */
#include "content/sandbox/Sandbox.h"

#include "content/achievements/AchievementCorner.h"
#include "content/panels/DevPanel.h"
#include "content/sandbox/FlightSpace.h"
#include "content/sandbox/Spinner.h"
#include "content/sandbox/UiPanel.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"

namespace content {
namespace {

// A panel-like picture: a tiled plate with rivets, drawn at load.
vt::TextureRef plateTexture() {
  // The picture is 128 pixels square, laid out as 4 by 4 tiles of 32 pixels.
  vt::Image img(128, 128, {0.55f, 0.58f, 0.62f, 1});
  for (int t = 0; t < 4; ++t) {
    // Full-height strips here and full-width ones below cross to form the tile grid; t = 2 gives
    // the strips that start at 64.
    img.drawRect(t * 32, 0, 32, 128, {0.35f, 0.37f, 0.4f, 1}, 1);
    img.drawRect(0, t * 32, 128, 32, {0.35f, 0.37f, 0.4f, 1}, 1);
  }
  // One rivet per tile, 5 pixels in from its corner: x = 3, y = 1 lands at (101, 37).
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) img.fillCircle(x * 32 + 5.0f, y * 32 + 5.0f, 2.2f, {0.85f, 0.85f, 0.8f, 1});
  // Covers x 36 to 92 and y 68 to 92, which is two tiles of the third row with a 4 pixel margin.
  // Drawn last so that it hides the grid line at x = 64.
  img.fillRoundedRect(36, 68, 56, 24, 6, {0.95f, 0.55f, 0.1f, 1});
  return vt::Texture::fromImage(std::move(img), "sandbox plate");
}

// Adds no collider, so the player can fly straight through these exhibits.
vt::Object* addShape(vt::World& w, vt::Object* parent, const char* name, vt::MeshRef mesh, vt::Vec3 pos,
                     vt::MaterialRef mat) {
  vt::Object* o = w.createObject(name, parent);
  o->setLocalPosition(pos);
  o->addComponent<vt::MeshRenderer>(std::move(mesh), std::move(mat));
  return o;
}

void buildSandbox(vt::World& w) {
  vt::Object* root = w.createObject("sandbox");
  // An onlooker's view of the exhibits; off, as the player's head camera in the flying space shows the scene.
  vt::Object* cam = w.createObject("Main Camera", root);
  cam->setLocalPosition({0, 1.8f, -4.5f});
  cam->lookAt({0, 1, 0.5f});
  auto* camera = cam->addComponent<vt::Camera>();
  camera->backgroundColor = {0.02f, 0.03f, 0.07f, 1};
  camera->setEnabled(false);

  vt::Object* sun = w.createObject("sun", root);
  // Only the angles are set, since a directional light shines the same way everywhere.
  sun->setEulerAngles({40, 30, 0});
  auto* sunLight = sun->addComponent<vt::Light>();
  sunLight->type = vt::LightType::Directional;
  sunLight->color = {1, 0.96f, 0.9f, 1};
  vt::Object* lamp = w.createObject("lamp", root);
  lamp->setLocalPosition({-2, 1.5f, -0.5f});
  auto* lampLight = lamp->addComponent<vt::Light>();
  lampLight->color = {0.3f, 0.6f, 1, 1};
  lampLight->intensity = 1.5f;
  lampLight->range = 5;

  // White, so that the texture shows in its own colours.
  auto plate = vt::Material::lit({1, 1, 1, 1});
  plate->setTexture("_BaseMap", plateTexture());
  plate->setFloat("_Smoothness", 0.6f);
  vt::Object* cube = addShape(w, root, "spinningCube", vt::Mesh::box(), {0, 1, 0}, plate);
  cube->addComponent<Spinner>()->degreesPerSecond = {15, 40, 0};

  auto gold = vt::Material::lit({0.9f, 0.7f, 0.2f, 1});
  gold->setColor("_SpecColor", {0.8f, 0.7f, 0.4f, 1});
  gold->setFloat("_Smoothness", 0.8f);
  vt::Object* ring = addShape(w, root, "ring", vt::Mesh::torus(0.5f, 0.12f), {2, 1, 1}, gold);
  ring->setLocalEulerAngles({90, 0, 0});
  // 60 degrees per second about the local Z axis is one turn in six seconds.
  ring->addComponent<Spinner>()->degreesPerSecond = {0, 0, 60};

  // A material of its own: the texture scale belongs to the material, and sharing `plate` would
  // shrink the tiles on the cube too.
  auto tiles = vt::Material::lit({1, 1, 1, 1});
  tiles->setTexture("_BaseMap", plateTexture());
  // Four repeats of a picture four tiles wide put 16 tiles across 8 m, each 0.5 m.
  tiles->setTextureScale("_BaseMap", {4, 4});
  addShape(w, root, "floor", vt::Mesh::plane({8, 8}, 8), {0, 0, 1}, tiles);
  // The centre is one radius above the floor at y = 0, so the ball rests on it. The beacon below
  // does the same with half of its 0.8 m height.
  addShape(w, root, "ball", vt::Mesh::sphere(0.45f), {-1.8f, 0.45f, 0.8f}, vt::Material::lit({0.2f, 0.8f, 0.35f, 1}));
  auto glow = vt::Material::lit({0.1f, 0.1f, 0.1f, 1});
  // The base colour is nearly black, so the beacon's look comes from this emission and hardly from
  // the lights.
  glow->setColor("_EmissionColor", {1, 0.3f, 0.2f, 1});
  addShape(w, root, "beacon", vt::Mesh::capsule(0.15f, 0.8f), {1.2f, 0.4f, -0.6f}, glow);

  vt::Object* title = w.createObject("title", root);
  title->setLocalPosition({3, 3.4f, 1.5f});  // above the panels, in the player's view from the flight start
  auto* text = title->addComponent<vt::TextMesh>();
  text->text = "Voidtrek sandbox\nlit, textured, spinning";
  text->size = 0.32f;
  text->alignment = vt::HAlign::Center;
  text->color = {0.9f, 0.95f, 1, 1};

  vt::Object* laser = w.createObject("laser", root);
  auto* line = laser->addComponent<vt::LineRenderer>();
  line->start = {-2.5f, 0.2f, -1};
  line->end = {-0.5f, 1, 0};
  line->setWidth(0.02f);
  line->setColor({1, 0.2f, 0.2f, 1});

  vt::Object* sparks = w.createObject("sparks", root);
  // The same point as the ring's centre, with the forward axis turned straight up.
  sparks->setLocalPosition({2, 1, 1});
  sparks->setForward({0, 1, 0});
  auto* ps = sparks->addComponent<vt::ParticleSystem>();
  ps->startColor = {1, 0.8f, 0.3f, 1};
  ps->endColor = {1, 0.2f, 0.1f, 0};
  ps->emissionRate = 30;
  ps->startSpeed = 0.8f;
  ps->startSize = 0.08f;
  buildUiPanel(root);
  buildFlightSpace(w);
  // Needs the rig that buildFlightSpace() has just made, so these two calls must not be swapped.
  buildDevPanel(w);
  buildAchievementCorner(root);
  vt::Log::line("sandbox ready");
}

}  // namespace

// Nothing is created here; the builder is only stored under the scene's name.
void registerSandbox() { vt::Scenes::add("sandbox", buildSandbox); }

}  // namespace content
