/*
 * Builds a canvas in the scene with a title, a status line and two buttons. Both click listeners
 * write to the log and then act on the status line: one resets its text and colour, the other
 * switches it between faded and full.
 */
#include "content/sandbox/UiPanel.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Builders.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Pictures.h"
#include "engine/ui/Text.h"

namespace content {
namespace {

constexpr int kPointerLayer = 12;

// A button with the pictures of its name: drawn stand-ins until the folder holds real ones.
vt::ui::Button* pictureButton(vt::Object* parent, const std::string& name, vt::Vec2 at) {
  auto* b = vt::ui::createButton(parent, name, at, {256, 128});
  vt::ui::PictureSet looks = vt::ui::Pictures::set("sandbox/buttons", name);
  // The normal picture goes on the object's Image, the disabled one on the Button itself.
  b->object()->getComponent<vt::ui::Image>()->setPicture(looks.normal);
  b->disabledPicture = looks.disabled;
  return b;
}

}  // namespace

vt::Object* buildUiPanel(vt::Object* parent) {
  using namespace vt::ui;
  // 600 by 360 units at 0.002 make a panel of 1.2 by 0.72 m.
  Canvas* canvas = createCanvas(parent->world(), "uiPanel", {600, 360}, 0.002f, kPointerLayer, parent);
  vt::Object* root = canvas->object();
  root->setLocalPosition({-1.4f, 2.3f, -1.5f});
  createImage(root, "uiPanelBG", {0, 0}, {600, 360}, vt::Color{0.03f, 0.05f, 0.1f, 0.85f});
  createText(root, "uiPanelTitle", {0, 140}, {560, 50}, "Sandbox panel", 40, TextAnchor::MiddleCenter,
             vt::Color{0.6f, 0.9f, 1, 1});
  Text* status = createText(root, "uiPanelStatus", {0, -130}, {560, 60}, "Point at a button and click", 26,
                            TextAnchor::MiddleCenter, vt::Color{0.9f, 0.9f, 0.9f, 1});
  // The listeners run after this function has returned, so they capture this Ref by value and not
  // a reference to a local.
  vt::Ref<Text> statusRef = status;

  // Positions count from the panel's centre. Buttons 256 wide at -140 and 140 leave a gap of 24
  // units and end at 268, inside the half width of 300.
  Button* hello = pictureButton(root, "btn_hello", {-140, 10});
  Button* fade = pictureButton(root, "btn_fadeText", {140, 10});
  hello->addListener([statusRef] {
    vt::Log::line("sandbox panel: btn_hello clicked");
    setText(statusRef, "Hello from the panel");
    // Full alpha here also undoes a fade left by the other button.
    setColor(statusRef, vt::Color{0.9f, 0.9f, 0.9f, 1});
  });
  fade->addListener([statusRef] {
    vt::Log::line("sandbox panel: btn_fadeText clicked");
    // The threshold lies between the two values, so clicks alternate: 1.0 becomes 0.35, and 0.35
    // becomes 1.0.
    if (Text* t = statusRef.get()) t->setAlpha(t->color().a > 0.5f ? 0.35f : 1.0f);
  });
  return root;
}

}  // namespace content
