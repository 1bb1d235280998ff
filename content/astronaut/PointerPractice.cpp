/*
 * Builds a world-space panel with a button and a line of text, plus three pointable blocks beside
 * it, all under one board object that the function returns. Two layers keep the panel and the
 * blocks apart. The text object ties the parts together: the button's component and all three
 * blocks' components write to it, so it is created before them. Everything is made between
 * beginBuild and endBuild.
 */
#include "content/astronaut/PointerPractice.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Builders.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/player/NonUIInteraction.h"
#include "game/player/OVRPointerEventRedirect.h"
#include "game/player/UIInteraction.h"

namespace content {
namespace {

constexpr int kPanelLayer = 12;    // UI
constexpr int kObjectLayer = 13;   // pointable things that are not UI
// Turns canvas units into metres: the 500 by 300 panel comes out 0.8 m wide and 0.48 m high.
constexpr float kMetresPerUnit = 0.0016f;

}  // namespace

vt::Object* buildPointerPractice(vt::World& w, vt::Object* parent, vt::Vec3 at) {
  using namespace vt::ui;
  w.beginBuild();
  vt::Object* board = w.createObject("pointerPractice", parent);
  board->setLocalPosition(at);
  // Yaw that points the board's +z away from the parent's origin: at {2, 0, 2} the turn is 45
  // degrees. Height plays no part, so the board stays upright.
  board->setLocalEulerAngles({0, std::atan2(at.x, at.z) * vt::math::kRad2Deg, 0});

  Canvas* canvas = createCanvas(w, "practicePanel", {500, 300}, kMetresPerUnit, kPanelLayer, board);
  vt::Object* panel = canvas->object();
  createImage(panel, "practicePanelBG", {0, 0}, {500, 300}, vt::Color{0.03f, 0.06f, 0.12f, 0.9f});
  createText(panel, "practiceTitle", {0, 115}, {470, 50}, "Pointer practice", 38, TextAnchor::MiddleCenter,
             vt::Color{0.6f, 0.9f, 1, 1});
  Text* status = createText(panel, "practiceStatus", {0, -110}, {470, 50}, "point, then click", 26,
                            TextAnchor::MiddleCenter, vt::Color{0.9f, 0.9f, 0.9f, 1});
  Button* button = createButton(panel, "btn_practice", {0, 10}, {260, 100}, vt::Color{0.12f, 0.32f, 0.55f, 1});
  createText(button->object(), "btn_practice_label", {0, 0}, {240, 90}, "Click me", 34, TextAnchor::MiddleCenter);
  button->object()->addComponent<game::UIInteraction>()->outText = status;
  button->addListener([] { vt::Log::line("pointer practice: btn_practice clicked"); });

  // Blocks on the panel's far side from the flight path: yellow while pointed at, and the read-out says so.
  auto yellow = vt::Material::lit({1, 0.9f, 0.1f, 1});
  // The blocks share this one material, so a change to it shows on whichever of them is lit up.
  yellow->setColor("_EmissionColor", {0.35f, 0.3f, 0, 1});
  const vt::Color colours[] = {{0.3f, 0.55f, 0.9f, 1}, {0.85f, 0.3f, 0.3f, 1}, {0.35f, 0.8f, 0.4f, 1}};
  for (int k = 0; k < 3; ++k) {
    vt::Object* block = w.createObject("practiceBlock_" + std::to_string(k + 1), board);
    block->setLayer(kObjectLayer);
    // Centres run from x 0.62 to 1.10, rising 0.12 a step; the panel ends at 0.4, so the blocks
    // stay clear of its edge.
    block->setLocalPosition({0.62f + 0.24f * static_cast<float>(k), -0.12f + 0.12f * static_cast<float>(k), 0});
    block->setLocalEulerAngles({15, -25, 0});
    const vt::Vec3 size{0.16f, 0.16f, 0.16f};
    block->addComponent<vt::MeshRenderer>(vt::Mesh::box(size), vt::Material::lit(colours[k]));
    // Same size as the mesh, so the pointer hits what the player sees.
    block->addComponent<vt::BoxCollider>()->size = size;
    auto* hover = block->addComponent<game::NonUIInteraction>();
    hover->yellowMat = yellow;
    hover->outText = status;
    block->addComponent<game::OVRPointerEventRedirect>();
  }
  w.endBuild();
  return board;
}

}  // namespace content
