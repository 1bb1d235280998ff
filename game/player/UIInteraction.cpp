/*
 * At start this hooks buttonClicked to a button on the same object, if there is one. Clicks and
 * slider values both end in the text.
 */
#include "game/player/UIInteraction.h"

#include <fmt/format.h>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

void UIInteraction::start() {
  if (auto* button = object()->getComponent<vt::ui::Button>()) {
    // A weak handle, so a click after this component is gone does nothing.
    vt::Ref<UIInteraction> self = this;
    button->addListener([self] {
      if (UIInteraction* s = self.get()) s->buttonClicked();
    });
  }
}

void UIInteraction::say(const std::string& text) {
  if (vt::ui::Text* t = outText.get()) t->setText(text);
}

void UIInteraction::buttonClicked() { say("UI Button clicked"); }

void UIInteraction::sliderChanged(float value) { say(fmt::format("UI Slider value: {}", value)); }

}  // namespace game
