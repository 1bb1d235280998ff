/*
 * Types a text by showing an ever longer prefix of it, measured in UTF-8 characters.
 * startTypeWriter sets the target, text and clock, typeToolTip then advances from frame to frame,
 * and clearToolTip ends it. The tick starts once in switchTarget and is afterwards only paused,
 * resumed or stopped.
 */
#include "game/ui/toolTyper.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Text.h"
#include "game/core/SoundEffects.h"

namespace game {
namespace {

// Game time is a float: an interval of exactly the rate may read a hair short.
constexpr float kTimeSlack = 1e-5f;

size_t characterCount(const std::string& s) {
  size_t n = 0;
  // Continuation bytes have the form 10xxxxxx and are skipped, so a two-byte "é" counts as one
  // character.
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

// Bytes of the first `characters` characters, so a character written in several bytes is never cut.
size_t prefixBytes(const std::string& s, size_t characters) {
  size_t i = 0;
  for (size_t seen = 0; i < s.size(); ++i) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) continue;
    // Stops at the first byte of the next character: for "aéb" and 2 characters that is index 3,
    // after one byte for "a" and two for "é".
    if (seen++ == characters) break;
  }
  return i;
}

}  // namespace

bool showText(vt::Object* o, const std::string& text) {
  if (!o) return false;
  if (auto* t = o->getComponent<vt::ui::Text>()) {
    t->setText(text);
    return true;
  }
  if (auto* t = o->getComponent<vt::TextMesh>()) {
    t->text = text;
    return true;
  }
  return false;
}

vt::AudioSource* toolTyper::tick() const {
  vt::Object* services = SoundEffects::SFX.get();
  auto* sound = services ? services->getComponent<SoundEffects>() : nullptr;
  return sound ? sound->source(SoundEffects::typingTick) : nullptr;
}

void toolTyper::switchTarget(vt::Object* targetGO, bool followEffectsSwitch) {
  if (vt::Object* previous = currentGOTarget_.get()) {
    previous->setActive(false);
    showText(previous, "");
  }
  currentGOTarget_ = targetGO;
  if (targetGO) {
    targetGO->setActive(true);
    showText(targetGO, "");
  }
  vt::Object* services = SoundEffects::SFX.get();
  auto* sound = services ? services->getComponent<SoundEffects>() : nullptr;
  if (vt::AudioSource* s = tick(); s && (!followEffectsSwitch || (sound && sound->allowSFX))) s->play();
}

void toolTyper::currentGOTarget(vt::Object* targetGO) { switchTarget(targetGO, true); }

void toolTyper::startTypeWriter(vt::Object* targetGO, const std::string& targetText, float typeRate) {
  // Also holds after typing has finished: a new text for the same object needs clearToolTip first.
  if (currentGOTarget_.get() == targetGO) return;
  switchTarget(targetGO, startFollowsEffectsSwitch_);
  currentTextTarget = targetText;
  currentTypingRate = typeRate;
  lastTypeTime = vt::Time::time();
  lastCharacterIndex = 0;
  currentlyTyping = true;
}

void toolTyper::typeToolTip() {
  if (!currentlyTyping || vt::Time::time() - lastTypeTime + kTimeSlack < currentTypingRate) return;
  // The clock restarts from now, so a long frame still adds one character and lost time is not
  // caught up.
  lastTypeTime = vt::Time::time();
  const size_t total = characterCount(currentTextTarget);
  vt::AudioSource* s = tick();
  if (static_cast<size_t>(lastCharacterIndex) < total) {
    ++lastCharacterIndex;
    const std::string shown = currentTextTarget.substr(0, prefixBytes(currentTextTarget, lastCharacterIndex));
    showText(currentGOTarget_.get(), shown);
    if (s) {
      if (shown.back() == ' ')
        s->pause();
      else
        s->unPause();
    }
  }
  // Checked in the same call that shows the last character; an empty text ends here without
  // showing anything.
  if (static_cast<size_t>(lastCharacterIndex) >= total) {
    currentlyTyping = false;
    if (s) s->stop();
  }
}

void toolTyper::clearToolTip() {
  currentlyTyping = false;
  if (vt::AudioSource* s = tick()) s->stop();
  if (vt::Object* target = currentGOTarget_.get()) {
    target->setActive(false);
    showText(target, "");
  }
  // Forgetting the target lets startTypeWriter accept the same object again.
  currentGOTarget_ = nullptr;
}

}  // namespace game
