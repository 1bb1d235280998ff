// The pointer listener components: hover and click feedback on a text and a material.
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Builders.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ExecuteEvents.h"
#include "game/player/NonUIInteraction.h"
#include "game/player/OVRPointerEventRedirect.h"
#include "game/player/UIInteraction.h"
#include "tests/support/World.h"

namespace game::test {
namespace {

using vt::ui::ExecuteEvents;
using vt::ui::PointerEvent;

// Sends pointer events straight to an object through ExecuteEvents, with no laser or ray in
// between, and reads back what the listener components did to a material and a text. The fixture
// builds a canvas with one empty text, and a test hands that text to its listener as outText. A
// frame runs between adding the listener and the first event.
class ListenersTest : public vt::test::WorldTest {
 protected:
  ListenersTest() {
    canvas = vt::ui::createCanvas(world, "panel", {400, 200}, 0.002f, 12);
    out = vt::ui::createText(canvas->object(), "out", {0, -60}, {380, 40}, "", 20);
  }
  vt::ui::Canvas* canvas;
  vt::ui::Text* out;
};

TEST_F(ListenersTest, nonUiObjectTurnsYellowWhileHoveredAndTheTextSaysWhat) {
  auto own = vt::Material::lit({0.2f, 0.4f, 0.9f, 1});
  auto yellow = vt::Material::lit({1, 1, 0, 1});
  vt::Object* block = world.createObject("block");
  auto* r = block->addComponent<vt::MeshRenderer>(vt::Mesh::box(), own);
  auto* hover = block->addComponent<NonUIInteraction>();
  hover->yellowMat = yellow;
  hover->outText = out;
  block->addComponent<OVRPointerEventRedirect>();
  frames(1);
  ExecuteEvents::execute(block, PointerEvent::Enter);
  EXPECT_EQ(r->sharedMaterial(), yellow);
  EXPECT_EQ(out->text(), "hovering over: block");
  ExecuteEvents::execute(block, PointerEvent::Click);
  EXPECT_EQ(out->text(), "clicked on: block");
  ExecuteEvents::execute(block, PointerEvent::Exit);
  EXPECT_EQ(r->sharedMaterial(), own);
  EXPECT_EQ(out->text(), "end over: block");
  // The first log line naming the block sits two from the end, so the hover in and out wrote two
  // lines and the click between them none. With 10 lines in the log, the first match would be
  // index 8.
  EXPECT_EQ(vt::Log::findSince(0, "block"), static_cast<long>(vt::Log::count()) - 2) << "enter and exit logged";

  hover->outText = nullptr;
  ExecuteEvents::execute(block, PointerEvent::Enter);
  EXPECT_EQ(out->text(), "end over: block") << "no text set: nothing written";
}

TEST_F(ListenersTest, uiListenerHearsItsButtonAndSliders) {
  auto* button = vt::ui::createButton(canvas->object(), "btn", {0, 20}, {200, 60});
  auto* ui = button->object()->addComponent<UIInteraction>();
  ui->outText = out;
  frames(1);
  ExecuteEvents::execute(button->object(), PointerEvent::Click);
  EXPECT_EQ(out->text(), "UI Button clicked");
  // Called directly, since no slider exists here; 0.25 has an exact binary form, so the printed
  // text has no rounding tail.
  ui->sliderChanged(0.25f);
  EXPECT_EQ(out->text(), "UI Slider value: 0.25");
}

}  // namespace
}  // namespace game::test
