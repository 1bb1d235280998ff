/*
 * Owns an SDL window with its OpenGL context and turns SDL events into calls on the World and its
 * InputState. open must succeed before pollEvents, swap or toggleFullscreen, because these hand
 * window_ straight to SDL. The drawable size is kept in width_ and height_, refreshed by
 * updateSize on opening and on each size change, and mouse positions are scaled with it.
 */
#include "engine/render/Window.h"

#include <SDL.h>

#include <optional>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace vt {
namespace {

// The range tests add an offset to the first Key of a run, so Key must list its letters, digits,
// function keys and keypad digits without gaps and in SDL's order: SDLK_c becomes Key::A + 2. A
// key with no match gives nullopt, and pollEvents then reports nothing for it.
std::optional<Key> mapKey(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Alpha0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
  // SDL places keypad 0 after keypad 9, so this run starts at 1 and the switch handles 0.
  if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return static_cast<Key>(static_cast<int>(Key::Keypad1) + (k - SDLK_KP_1));
  switch (k) {
    case SDLK_KP_0: return Key::Keypad0;
    case SDLK_KP_PLUS: return Key::KeypadPlus;
    case SDLK_KP_MINUS: return Key::KeypadMinus;
    case SDLK_KP_ENTER: return Key::KeypadEnter;
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN: return Key::Return;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_TAB: return Key::Tab;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_UP: return Key::UpArrow;
    case SDLK_DOWN: return Key::DownArrow;
    case SDLK_LEFT: return Key::LeftArrow;
    case SDLK_RIGHT: return Key::RightArrow;
    case SDLK_LSHIFT: return Key::LeftShift;
    case SDLK_RSHIFT: return Key::RightShift;
    case SDLK_LCTRL: return Key::LeftControl;
    case SDLK_RCTRL: return Key::RightControl;
    case SDLK_LALT: return Key::LeftAlt;
    case SDLK_RALT: return Key::RightAlt;
    default: return std::nullopt;
  }
}

// SDL counts left, middle, right as 1, 2, 3, while the input state gets left 0, right 1, middle 2.
// Other buttons give -1, which pollEvents still passes to setMouseButton.
int mouseButton(Uint8 b) { return b == SDL_BUTTON_LEFT ? 0 : b == SDL_BUTTON_RIGHT ? 1 : b == SDL_BUTTON_MIDDLE ? 2 : -1; }

}  // namespace

// The context goes before the window it was made for. open fills both members only on success, so
// after a failed open there is nothing to undo here.
Window::~Window() {
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
  if (window_ || context_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::open(const std::string& title, int width, int height, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return error = std::string("no video: ") + SDL_GetError(), false;
  // SDL reads these attributes while creating the window and the context, so they have to be set
  // first.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_Window* w = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w) {
    error = std::string("no window: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  SDL_GLContext ctx = SDL_GL_CreateContext(w);
  if (!ctx) {
    error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
    // The members are still null at this point and the destructor would skip the cleanup, so the
    // window and the video subsystem are released here.
    SDL_DestroyWindow(w);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  window_ = w;
  context_ = ctx;
  SDL_GL_MakeCurrent(w, ctx);
  // Missing vsync is only logged: the window still works, but swap may then return without
  // waiting.
  if (SDL_GL_SetSwapInterval(1) != 0) Log::line(std::string("window: no vsync: ") + SDL_GetError());
  updateSize(nullptr);
  return true;
}

// On a high-density display the drawable is larger than the window: 800 x 600 at a scale of 2
// gives 1600 x 1200. open passes null because it has no world to tell.
void Window::updateSize(World* world) {
  SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &width_, &height_);
  if (world) world->setScreenSize({static_cast<float>(width_), static_cast<float>(height_)});
}

void Window::pollEvents(World& world) {
  SDL_Event e;
  InputState& in = world.input();
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: world.requestQuit(); break;
      case SDL_WINDOWEVENT:
        // SDL sends this event for size changes made by the user and by the program, so it covers
        // the fullscreen switch too.
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) updateSize(&world);
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) world.requestQuit();
        // Releases made while another window has the focus may not arrive here, and a held key
        // would then stay down.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) in.releaseAll();
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        bool down = e.type == SDL_KEYDOWN;
        // A held key sends repeated key-down events; skipping them makes one press of F11 switch
        // once.
        if (down && !e.key.repeat && e.key.keysym.sym == SDLK_F11) toggleFullscreen();
        if (auto k = mapKey(e.key.keysym.sym)) in.setKey(*k, down);
        break;
      }
      case SDL_MOUSEMOTION: {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(static_cast<SDL_Window*>(window_), &ww, &wh);
        // Motion comes in window units with y pointing down. With an 800 x 600 window and a 1600 x
        // 1200 drawable, (100, 150) becomes (200, 900). A zero window size uses a factor of 1 to
        // avoid dividing by zero.
        float sx = ww > 0 ? static_cast<float>(width_) / ww : 1, sy = wh > 0 ? static_cast<float>(height_) / wh : 1;
        in.setMousePosition({e.motion.x * sx, (wh - e.motion.y) * sy});  // origin at the bottom left
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: in.setMouseButton(mouseButton(e.button.button), e.type == SDL_MOUSEBUTTONDOWN); break;
      default: break;
    }
  }
}

void Window::swap() { SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_)); }

void Window::toggleFullscreen() {
  auto* w = static_cast<SDL_Window*>(window_);
  // Flipped first so the call below can use the new value, and flipped back on failure so that
  // fullscreen() keeps matching the window.
  fullscreen_ = !fullscreen_;
  if (SDL_SetWindowFullscreen(w, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::line(std::string("window: fullscreen switch failed: ") + SDL_GetError());
    fullscreen_ = !fullscreen_;
  }
}

}  // namespace vt
