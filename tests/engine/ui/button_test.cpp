// Buttons: clicks reach listeners only while interactable; looks follow hover, press and the disabled state.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Builders.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "tests/support/World.h"

namespace vt::ui {
namespace {

class Buttons : public test::WorldTest {
 protected:
  Buttons() {
    canvas = createCanvas(world, "Canvas", {400, 300}, 0.001f, 12);
    button = createButton(canvas->object(), "btn_go", {0, 0}, {120, 40});
  }
  // Sends the click through the event system, as pointer input would, whereas button->click()
  // calls the button directly; the tests use both routes.
  int click() { return ExecuteEvents::execute(button->object(), PointerEvent::Click); }
  Canvas* canvas;
  Button* button;
};

TEST_F(Buttons, ClickCallsListenersInOrderOnlyWhileInteractable) {
  std::vector<int> calls;
  button->addListener([&] { calls.push_back(1); });
  int second = button->addListener([&] { calls.push_back(2); });
  click();
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));

  button->setInteractable(false);
  calls.clear();
  click();
  EXPECT_FALSE(button->click());
  EXPECT_TRUE(calls.empty());

  button->setInteractable(true);
  button->removeListener(second);
  click();
  EXPECT_EQ(calls, std::vector<int>{1});

  calls.clear();
  button->setEnabled(false);
  click();
  // Enabled again, so that the inactive object is the only thing left to block the click below.
  button->setEnabled(true);
  button->object()->setActive(false);
  EXPECT_FALSE(button->click());
  EXPECT_TRUE(calls.empty());
}

TEST_F(Buttons, ListenerThatDestroysTheButtonOrAddsListenersIsSafe) {
  int calls = 0;
  button->addListener([&] {
    ++calls;
    button->addListener([&] { calls += 100; });  // joins from the next click on
    world.destroyNow(button->object());
  });
  button->addListener([&] { ++calls; });
  click();
  // One call from each listener present when the click began, even though the first destroyed the
  // button. A total above 100 would mean the listener added midway had joined the same click.
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(ExecuteEvents::execute(button->object(), PointerEvent::Click), 0);
}

TEST_F(Buttons, LooksTintTheTargetAndSwapInTheDisabledPicture) {
  auto* img = button->object()->getComponent<Image>();
  PointerEventData e;
  struct Step {
    PointerEvent kind;
    Color tint;
  };
  // The steps build on each other: Up comes while the pointer is still over the button, so it
  // returns to the hover tint, and only Exit brings back the normal one.
  const std::vector<Step> steps = {
      {PointerEvent::Enter, button->overTint},
      {PointerEvent::Down, button->pressedTint},
      {PointerEvent::Up, button->overTint},
      {PointerEvent::Exit, button->normalTint},
  };
  for (const Step& s : steps) {
    ExecuteEvents::execute(button->object(), s.kind, e);
    EXPECT_EQ(img->tint(), s.tint) << static_cast<int>(s.kind);
  }
  TextureRef disabled = Texture::fromImage(vt::Image(2, 2), "disabled");
  button->disabledPicture = disabled;
  img->setColor({1, 1, 1, 0.8f});
  button->setInteractable(false);
  EXPECT_EQ(img->drawPicture(), disabled);
  // The drawn alpha is the product of the image's own 0.8 and the disabled tint's alpha.
  EXPECT_NEAR(img->drawColor().a, 0.8f * button->disabledTint.a, 1e-6);
  EXPECT_EQ(img->color().a, 0.8f);  // game code's colour is kept apart from the look
  // A press on a disabled button must not switch it to the pressed look.
  ExecuteEvents::execute(button->object(), PointerEvent::Down, e);
  EXPECT_EQ(img->tint(), button->disabledTint);
  button->setInteractable(true);
  // The image has no picture of its own, so once the disabled one is withdrawn nothing is left to
  // draw with.
  EXPECT_EQ(img->drawPicture(), nullptr);
  EXPECT_EQ(img->tint(), button->normalTint);
}

}  // namespace
}  // namespace vt::ui
