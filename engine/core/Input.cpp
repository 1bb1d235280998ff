/*
 * Translates key names to keys and back, and latches raw keyboard and mouse state once per frame.
 * Raw state moves through the current to the previous arrays in sample(), and the pressed and
 * released queries compare those two. The static Input calls read the current world's state, so
 * their answers within one world change only when sample() runs.
 */
#include "engine/core/Input.h"

#include <algorithm>
#include <cctype>

#include "engine/core/World.h"

namespace vt {
namespace {
struct KeyNameEntry {
  const char* name;
  Key key;
};
// Names are stored in the form lower() produces, lower case without underscores, or they would
// never match. Where a key has two names, keyName() returns the first: "return", not "enter".
constexpr KeyNameEntry kNames[] = {
    {"space", Key::Space},         {"return", Key::Return},         {"enter", Key::Return},
    {"escape", Key::Escape},       {"esc", Key::Escape},            {"tab", Key::Tab},
    {"backspace", Key::Backspace}, {"delete", Key::Delete},         {"up", Key::UpArrow},
    {"down", Key::DownArrow},      {"left", Key::LeftArrow},        {"right", Key::RightArrow},
    {"leftshift", Key::LeftShift}, {"rightshift", Key::RightShift}, {"leftcontrol", Key::LeftControl},
    {"leftctrl", Key::LeftControl},{"rightcontrol", Key::RightControl}, {"rightctrl", Key::RightControl},
    {"leftalt", Key::LeftAlt},     {"rightalt", Key::RightAlt},     {"keypadplus", Key::KeypadPlus},
    {"keypadminus", Key::KeypadMinus}, {"keypadenter", Key::KeypadEnter},
};
std::string lower(std::string_view s) {
  std::string out(s);
  // The unsigned char parameter matters because std::tolower is undefined for negative values.
  // Underscores go next, so "Left_Shift" finds "leftshift".
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  out.erase(std::remove(out.begin(), out.end(), '_'), out.end());
  return out;
}
}  // namespace

std::optional<Key> keyFromName(std::string_view raw) {
  std::string n = lower(raw);
  // Relies on the letters being consecutive in Key: "c" gives Key::A + 2. Digits, keypad digits
  // and function keys are computed the same way.
  if (n.size() == 1 && n[0] >= 'a' && n[0] <= 'z') return static_cast<Key>(static_cast<int>(Key::A) + (n[0] - 'a'));
  if (n.size() == 1 && n[0] >= '0' && n[0] <= '9')
    return static_cast<Key>(static_cast<int>(Key::Alpha0) + (n[0] - '0'));
  if (n.size() == 6 && n.rfind("alpha", 0) == 0 && std::isdigit(static_cast<unsigned char>(n[5])))
    return static_cast<Key>(static_cast<int>(Key::Alpha0) + (n[5] - '0'));
  if (n.size() == 7 && n.rfind("keypad", 0) == 0 && std::isdigit(static_cast<unsigned char>(n[6])))
    return static_cast<Key>(static_cast<int>(Key::Keypad0) + (n[6] - '0'));
  // At most two digits, so a long run of digits cannot overflow the conversion.
  if (n.size() >= 2 && n.size() <= 3 && n[0] == 'f' &&
      std::all_of(n.begin() + 1, n.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; })) {
    int f = std::stoi(n.substr(1));
    // "f5" gives F1 + 4, while "f0" and "f13" fall through to the table and end as nullopt.
    if (f >= 1 && f <= 12) return static_cast<Key>(static_cast<int>(Key::F1) + f - 1);
  }
  for (auto& e : kNames)
    if (n == e.name) return e.key;
  return std::nullopt;
}

std::string keyName(Key k) {
  int i = static_cast<int>(k);
  if (k >= Key::A && k <= Key::Z) return std::string(1, static_cast<char>('a' + (i - static_cast<int>(Key::A))));
  if (k >= Key::Alpha0 && k <= Key::Alpha9) return std::string(1, static_cast<char>('0' + (i - static_cast<int>(Key::Alpha0))));
  if (k >= Key::Keypad0 && k <= Key::Keypad9) return "keypad" + std::to_string(i - static_cast<int>(Key::Keypad0));
  if (k >= Key::F1 && k <= Key::F12) return "f" + std::to_string(i - static_cast<int>(Key::F1) + 1);
  // Reached by keys outside the consecutive ranges; Key::None has no entry and gives "none", which
  // keyFromName() does not accept.
  for (auto& e : kNames)
    if (e.key == k) return e.name;
  return "none";
}

void InputState::sample() {
  // The current state must be saved before it is overwritten, otherwise pressed() and released()
  // could never be true.
  prev_ = cur_;
  cur_ = raw_;
  prevMouse_ = curMouse_;
  curMouse_ = rawMouse_;
  // The first sample has no earlier position, so both are set alike and mouseDelta() starts at
  // zero instead of jumping from the origin.
  prevMousePos_ = firstSample_ ? rawMousePos_ : mousePos_;
  mousePos_ = rawMousePos_;
  firstSample_ = false;
}

void InputState::releaseAll() {
  // Only raw state is cleared, so keys that were held still report released() after the next
  // sample().
  raw_.fill(false);
  rawMouse_.fill(false);
}

bool Input::getKey(Key k) { return World::current().input().held(k); }
bool Input::getKeyDown(Key k) { return World::current().input().pressed(k); }
bool Input::getKeyUp(Key k) { return World::current().input().released(k); }
bool Input::getMouseButton(int b) { return World::current().input().mouseHeld(b); }
bool Input::getMouseButtonDown(int b) { return World::current().input().mousePressed(b); }
bool Input::getMouseButtonUp(int b) { return World::current().input().mouseReleased(b); }
Vec2 Input::mousePosition() { return World::current().input().mousePosition(); }
Vec2 Input::mouseDelta() { return World::current().input().mouseDelta(); }

}  // namespace vt
