// Rendering in the voidtrek program: the desktop window and its loop, the view size and quality options,
// --screenshot, and the automation command `screenshot PATH`.
#include <atomic>
#include <chrono>
#include <csignal>
#include <memory>
#include <cstdio>
#include <thread>

#include "app/Extension.h"
#include "engine/automation/Script.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Quality.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"

namespace app {
namespace {

// Ctrl-C or a terminate signal ends a windowed run the same orderly way as closing the window.
std::atomic<bool> g_stopSignal{false};
// Only a flag is set here, since little else is allowed inside a signal handler. The loop in
// runWindow reads it at the start of each pass and turns it into a quit request.
void onStopSignal(int) { g_stopSignal = true; }

class RenderExtension : public AppExtension {
 public:
  void addOptions(CLI::App& cli) override {
    cli.add_option("--screenshot", screenshot_, "Write the last frame of the run as a PNG")->type_name("PATH");
    cli.add_option("--size", size_, "View size in pixels (window and headless), default 1280x720")->type_name("WxH");
    cli.add_option("--quality", quality_, "Graphics quality 1 (low) to 3 (high)")
        ->type_name("N")
        ->check(CLI::Range(1, 3));
  }

  bool configure(const Options&, std::string& error) override {
    if (size_.empty()) return true;
    int w = 0, h = 0;
    char x = 0, extra = 0;
    // The fourth conversion catches trailing text, so exactly three matches are wanted: "1280x720"
    // gives 3, "1280x720p" gives 4 and "1280" gives 1. Both sides are then held to 16 to 8192, and
    // width_ and height_ change only once all of this passes.
    if (std::sscanf(size_.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || (x != 'x' && x != 'X') || w < 16 ||
        h < 16 || w > 8192 || h > 8192)
      return error = "--size needs WIDTHxHEIGHT between 16 and 8192, got \"" + size_ + "\"", false;
    width_ = w;
    height_ = h;
    return true;
  }

  void registerCommands() override {
    vt::Script::addCommand("screenshot", [](vt::ScriptContext& c, const std::vector<std::string>& a, std::string& e) {
      if (a.size() != 1) return e = "usage: screenshot PATH", false;
      if (!vt::RenderSystem::of(c.world()).saveScreenshot(a[0])) c.fail("screenshot " + a[0] + " not written");
      return true;
    });
    vt::Script::addCommand("quality", [](vt::ScriptContext&, const std::vector<std::string>& a, std::string& e) {
      // One character between '1' and '3' is required, so subtracting '0' gives the level
      // directly: "2" becomes 2, while "10" fails on its length.
      if (a.size() != 1 || a[0].size() != 1 || a[0][0] < '1' || a[0][0] > '3') return e = "usage: quality 1|2|3", false;
      vt::Quality::set(a[0][0] - '0');
      return true;
    });
  }

  void install(vt::World& world, const Options& opt) override {
    // Zero means the option was not given, as its range check admits only 1 to 3, so the current
    // level is left alone.
    if (quality_ > 0) vt::Quality::set(quality_);
    world.setScreenSize({static_cast<float>(width_), static_cast<float>(height_)});
    auto& r = vt::RenderSystem::of(world);
    // finish saves the last drawn frame, so a headless run that wants a screenshot has to ask for
    // drawing.
    if (opt.headless && !screenshot_.empty()) r.setDrawEveryFrame(true);
  }

  bool runsWindow() const override { return true; }

  int runWindow(vt::World& world, const Options& opt) override {
    window_ = std::make_unique<vt::Window>();
    vt::Window& window = *window_;
    std::string error;
    bool open = window.open("Voidtrek", width_, height_, error);
    // After this reset `window` refers to a destroyed object, so every later use of it in this
    // function must stay behind `open`.
    if (!open) window_.reset();
    if (open) {
      // The opened window's own size replaces the requested one that install set.
      world.setScreenSize({static_cast<float>(window.width()), static_cast<float>(window.height())});
      vt::RenderSystem::of(world).attachWindow();
    } else {
      vt::Log::line("window: " + error + "; running without one (use --headless for tests)");
    }
    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);
    auto last = std::chrono::steady_clock::now();
    // A negative frame count means no limit, and 0 runs no frame at all.
    for (long i = 0; (opt.frames < 0 || i < opt.frames) && !world.quitRequested(); ++i) {
      if (g_stopSignal) {
        world.requestQuit();
        break;
      }
      // With no window to poll, the 16 ms sleep keeps the loop from spinning, at roughly 60 passes
      // a second.
      if (open) window.pollEvents(world);
      else std::this_thread::sleep_for(std::chrono::milliseconds(16));
      auto now = std::chrono::steady_clock::now();
      world.frame(std::chrono::duration<float>(now - last).count());
      last = now;
      // The limit is compared with the world's clock, not wall time, and a negative value disables
      // it. The frame that reaches it is not swapped.
      if (opt.seconds >= 0 && world.timeState().time >= opt.seconds) break;
      if (open) window.swap();
    }
    return 0;
  }

  void finish(vt::World& world, const Options&) override {
    auto& render = vt::RenderSystem::of(world);
    if (!screenshot_.empty()) {
      vt::Image img = render.lastFrame();
      if (img.empty()) vt::Log::line("screenshot " + screenshot_ + " not written: nothing was drawn");
      else if (img.savePng(screenshot_)) vt::Log::line("screenshot written: " + screenshot_);
    }
    // The window (and its GL context) outlives the loop so the last frame can still be read.
    if (window_) {
      render.detachWindow();
      window_.reset();
    }
  }

 private:
  // Null unless runWindow opened a window, which is how finish knows whether there is one to
  // detach.
  std::unique_ptr<vt::Window> window_;
  std::string screenshot_;
  std::string size_;
  int quality_ = 0;
  int width_ = 1280, height_ = 720;
};

}  // namespace
}  // namespace app

VOIDTREK_APP_EXTENSION(app::RenderExtension)
