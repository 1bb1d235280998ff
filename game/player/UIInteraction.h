#pragma once
// A listener for trying the pointer out on UI: a text says when a button is clicked or a slider moves. A button on
// the same object reports its clicks here by itself.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace vt::ui {
class Text;
}

namespace game {

class UIInteraction : public vt::Component {
 public:
  vt::Ref<vt::ui::Text> outText;

  /// A button was clicked.
  void buttonClicked();
  /// A slider moved to `value`.
  void sliderChanged(float value);

  void start() override;

 private:
  void say(const std::string& text);
};

}  // namespace game
