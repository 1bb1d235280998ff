#pragma once
// A typewriter: reveals a text on a text object one character at a time while the typing tick of the effect bank
// sounds, pausing the tick over spaces. Each user keeps its own instance and calls typeToolTip() once per frame.
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace vt {
class AudioSource;
}

namespace game {

class toolTyper {
 public:
  /// `startFollowsEffectsSwitch` false: the tick plays on a start even with effects switched off.
  explicit toolTyper(bool startFollowsEffectsSwitch = true) : startFollowsEffectsSwitch_(startFollowsEffectsSwitch) {}

  std::string currentTextTarget;
  int lastCharacterIndex = 0;  // characters shown, not bytes
  float lastTypeTime = 0;
  float currentTypingRate = 0.02f;
  bool currentlyTyping = false;

  bool isTyping() const { return currentlyTyping; }
  /// The text object being typed into (empty when none).
  vt::Object* currentGOTarget() const { return currentGOTarget_.get(); }
  /// Moves to another text object without typing: the old one is hidden and blanked, the new one shown blank.
  void currentGOTarget(vt::Object* targetGO);

  /// Starts typing `targetText` into `targetGO` at `typeRate` seconds per character; nothing happens when
  /// `targetGO` is already the one being typed into.
  void startTypeWriter(vt::Object* targetGO, const std::string& targetText, float typeRate);
  /// Adds at most one character, once `currentTypingRate` has passed since the last one.
  void typeToolTip();
  /// Stops typing and the tick; hides and blanks the target and forgets it.
  void clearToolTip();

 private:
  void switchTarget(vt::Object* targetGO, bool followEffectsSwitch);
  vt::AudioSource* tick() const;
  bool startFollowsEffectsSwitch_;
  vt::Ref<vt::Object> currentGOTarget_;
};

/// Shows `text` on whichever text the object carries (a UI text or a world text); false when it has none.
bool showText(vt::Object* o, const std::string& text);

}  // namespace game
