// The window's event handling: closing asks the world to quit, keys and buttons reach the input state.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/render/Window.h"
#include "tests/support/World.h"

namespace vt::test {
namespace {

class WindowEvents : public WorldTest {
 protected:
  // Initialising just the events subsystem gives the tests an SDL queue without video. SDL counts
  // subsystem users, so the destructor makes one matching quit call.
  WindowEvents() { SDL_InitSubSystem(SDL_INIT_EVENTS); }
  ~WindowEvents() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }
  static void pushKey(SDL_Keycode k, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = k;
    SDL_PushEvent(&e);
  }
  Window window;  // never opened: only its event handling is exercised
};

TEST_F(WindowEvents, KeysAndButtonsReachTheInputState) {
  pushKey(SDLK_a, true);
  pushKey(SDLK_SPACE, true);
  SDL_Event b{};
  b.type = SDL_MOUSEBUTTONDOWN;
  // SDL numbers the right button 3, while the check below asks the input state for button 1, so
  // the renumbering is covered as well.
  b.button.button = SDL_BUTTON_RIGHT;
  SDL_PushEvent(&b);
  window.pollEvents(world);
  frames(1);
  EXPECT_TRUE(Input::getKeyDown(Key::A));
  EXPECT_TRUE(Input::getKey(Key::Space));
  EXPECT_TRUE(Input::getMouseButtonDown(1));
  // A is already held from the first half, so this key-up yields a release edge in the next frame.
  pushKey(SDLK_a, false);
  window.pollEvents(world);
  frames(1);
  EXPECT_TRUE(Input::getKeyUp(Key::A));
  EXPECT_FALSE(world.quitRequested());
}

TEST_F(WindowEvents, ClosingTheWindowAsksTheWorldToQuit) {
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  SDL_PushEvent(&close);
  window.pollEvents(world);
  // No frame runs between the poll and this check, so the request has to be visible as soon as
  // pollEvents returns.
  EXPECT_TRUE(world.quitRequested());
}

TEST_F(WindowEvents, QuitEventAsksTheWorldToQuit) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  window.pollEvents(world);
  EXPECT_TRUE(world.quitRequested());
}

}  // namespace
}  // namespace vt::test
