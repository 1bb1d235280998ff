#pragma once
// The desktop window (SDL2): an OpenGL 3.3 core context, vsync, resizing, F11 fullscreen, keyboard and mouse
// into the world's input, and closing as an orderly quit.
#include <string>

namespace vt {

class World;

class Window {
 public:
  Window() = default;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Opens a resizable window of width x height pixels with a current GL context; false with `error` set on failure.
  bool open(const std::string& title, int width, int height, std::string& error);
  /// Handles pending events: input goes to `world`, a resize sets its screen size, closing asks it to quit.
  void pollEvents(World& world);
  /// Shows the drawn frame (waits for vsync).
  void swap();
  /// Switches between a window and desktop fullscreen.
  void toggleFullscreen();
  bool fullscreen() const { return fullscreen_; }
  /// Drawable size in pixels.
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  void updateSize(World* world);
  void* window_ = nullptr;   // SDL_Window*
  void* context_ = nullptr;  // SDL_GLContext
  bool fullscreen_ = false;
  int width_ = 0, height_ = 0;
};

}  // namespace vt
