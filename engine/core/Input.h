#pragma once
// Keyboard and mouse state, sampled once per frame. Backends (window, automation) feed raw state with
// setKey / setMouse...; components read held, pressed-this-frame and released-this-frame.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace vt {

enum class Key : int {
  None = 0,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
  KeypadPlus, KeypadMinus, KeypadEnter,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Space, Return, Escape, Tab, Backspace, Delete,
  UpArrow, DownArrow, LeftArrow, RightArrow,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  Count
};

/// Key from its name ("a", "space", "leftalt", "f11", "keypad4", "1", "up", ...), case-insensitive.
std::optional<Key> keyFromName(std::string_view name);
/// The canonical lower-case name of a key.
std::string keyName(Key k);

class Input {
 public:
  /// True while the key is held.
  static bool getKey(Key k);
  /// True in the one frame the key went down.
  static bool getKeyDown(Key k);
  /// True in the one frame the key went up.
  static bool getKeyUp(Key k);
  /// True while mouse button 0-2 is held.
  static bool getMouseButton(int b);
  /// True in the one frame mouse button 0-2 went down.
  static bool getMouseButtonDown(int b);
  /// True in the one frame mouse button 0-2 went up.
  static bool getMouseButtonUp(int b);
  /// Mouse position in pixels, origin at the bottom left of the view.
  static Vec2 mousePosition();
  /// Mouse movement since last frame in pixels (x right, y up).
  static Vec2 mouseDelta();
};

/// The raw state a backend writes and the per-frame latch the frame loop runs.
class InputState {
 public:
  /// Backend: the key is now held or not (seen from the next sample()).
  void setKey(Key k, bool down) { raw_[static_cast<int>(k)] = down; }
  /// Backend: mouse button 0-2 is now held or not; other numbers are ignored.
  void setMouseButton(int b, bool down) {
    if (b >= 0 && b < 3) rawMouse_[b] = down;
  }
  /// Backend: the mouse position in pixels, origin at the bottom left.
  void setMousePosition(Vec2 p) { rawMousePos_ = p; }
  /// Latches the raw state: called at the start of each frame.
  void sample();
  /// Forgets all held keys and buttons.
  void releaseAll();

  /// True while the key is held (as of the last sample()).
  bool held(Key k) const { return cur_[static_cast<int>(k)]; }
  /// True in the frame the key went down.
  bool pressed(Key k) const { return cur_[static_cast<int>(k)] && !prev_[static_cast<int>(k)]; }
  /// True in the frame the key went up.
  bool released(Key k) const { return !cur_[static_cast<int>(k)] && prev_[static_cast<int>(k)]; }
  /// True while mouse button 0-2 is held.
  bool mouseHeld(int b) const { return b >= 0 && b < 3 && curMouse_[b]; }
  /// True in the frame mouse button 0-2 went down.
  bool mousePressed(int b) const { return b >= 0 && b < 3 && curMouse_[b] && !prevMouse_[b]; }
  /// True in the frame mouse button 0-2 went up.
  bool mouseReleased(int b) const { return b >= 0 && b < 3 && !curMouse_[b] && prevMouse_[b]; }
  /// Mouse position in pixels, origin at the bottom left.
  Vec2 mousePosition() const { return mousePos_; }
  /// Mouse movement since the last frame, pixels.
  Vec2 mouseDelta() const { return mousePos_ - prevMousePos_; }

 private:
  static constexpr int kKeys = static_cast<int>(Key::Count);
  std::array<bool, kKeys> raw_{}, cur_{}, prev_{};
  std::array<bool, 3> rawMouse_{}, curMouse_{}, prevMouse_{};
  Vec2 rawMousePos_{0}, mousePos_{0}, prevMousePos_{0};
  bool firstSample_ = true;
};

}  // namespace vt
