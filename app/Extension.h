#pragma once
// Each engine area plugs into the voidtrek program through one AppExtension in its own file app/<area>.cpp:
// command-line options, subsystems to install, automation commands, and what to do at exit.
#include <CLI/CLI.hpp>

#include <string>

namespace vt {
class World;
}

namespace app {

struct Options {
  bool headless = false;
  std::string scene;
  long frames = -1;
  double seconds = -1;
  uint64_t seed = 1;
  std::string script;
  std::string dataDir;
  std::string logFile;
};

class AppExtension {
 public:
  virtual ~AppExtension() = default;
  /// Adds command-line options.
  virtual void addOptions(CLI::App&) {}
  /// Checks the parsed options; false with `error` set ends the program with status 2.
  virtual bool configure(const Options&, std::string& /*error*/) { return true; }
  /// Registers automation commands and dump extensions.
  virtual void registerCommands() {}
  /// Installs subsystems into the world before the first scene is built.
  virtual void install(vt::World&, const Options&) {}
  /// True for the one extension that runs the program's main loop when not headless (the window).
  virtual bool runsWindow() const { return false; }
  /// Runs that main loop; returns the exit status.
  virtual int runWindow(vt::World&, const Options&) { return 0; }
  /// After the last frame (also after a script), before the world goes.
  virtual void finish(vt::World&, const Options&) {}
};

/// Registers an extension (called from a static object in its file).
void addExtension(AppExtension* e);

}  // namespace app

#define VOIDTREK_APP_EXTENSION(Type)                 \
  namespace {                                        \
  Type g_extension_instance;                         \
  const bool g_extension_registered =                \
      (::app::addExtension(&g_extension_instance), true); \
  }
