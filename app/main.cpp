// voidtrek: the game. Runs in a desktop window, or headless for tests and scripted play.
#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "app/Extension.h"
#include "content/Content.h"
#include "content/services/Services.h"
#include "engine/automation/Headless.h"
#include "engine/automation/Script.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"

namespace app {
namespace {
// The vector is a local static, built at the first call. Extensions register from static objects
// in several files, whose order of initialisation is not fixed; a vector at namespace scope might
// not be constructed yet. For the same reason no extension may count on its place in the list.
std::vector<AppExtension*>& extensions() {
  static std::vector<AppExtension*> v;
  return v;
}

// A script sets the length of its own run, so the frame and second limits are not read when there
// is one.
int runHeadless(vt::World& world, const Options& opt) {
  vt::HeadlessHost host(world);
  if (!opt.script.empty()) return vt::Script::runFile(opt.script, host);
  long frames = opt.frames;
  // Seconds win over frames when both are given. Adding 0.5 before the cut rounds to the nearest
  // frame: 49.9999 becomes 50, where a plain cast would lose one.
  if (opt.seconds >= 0) frames = static_cast<long>(opt.seconds / host.frameTime() + 0.5);
  // A negative count means no limit, and then only a quit request ends the loop.
  for (long i = 0; (frames < 0 || i < frames) && !world.quitRequested(); ++i) host.step();
  return 0;
}

// The fallback for a run that is not headless when no extension offers a window.
int runRealTime(vt::World& world, const Options& opt) {
  vt::Log::line("no window in this build; running without one in real time");
  auto last = std::chrono::steady_clock::now();
  for (long i = 0; (opt.frames < 0 || i < opt.frames) && !world.quitRequested(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(16));
    auto now = std::chrono::steady_clock::now();
    // The world gets the time that really passed, as a sleep may last longer than asked. The same
    // reading becomes the next start, so no time falls between two frames.
    world.frame(std::chrono::duration<float>(now - last).count());
    last = now;
  }
  return 0;
}
}  // namespace

// Only the pointer is kept, so the extension must live until main has finished with it.
void addExtension(AppExtension* e) { extensions().push_back(e); }

}  // namespace app

int main(int argc, char** argv) {
  using app::extensions;
  app::Options opt;
  // An empty text means the value passes, any other text is the error shown. Refusing negative
  // values keeps -1 free to mean that the option was not given.
  const CLI::Validator nonNegative(
      [](std::string& v) -> std::string {
        double d;
        if (vt::Script::parseNumber(v, d) && d >= 0) return "";
        return "needs a number >= 0, got \"" + v + "\"";
      },
      "", "");
  CLI::App cli{"Voidtrek: a seated zero-gravity EVA game", "voidtrek"};
  cli.add_flag("--headless", opt.headless, "Run without a window, GPU or audio device, with a fixed frame time");
  cli.add_option("--scene", opt.scene, "Scene to start in")->type_name("NAME");
  cli.add_option("--frames", opt.frames, "Stop after N frames")->type_name("N")->check(nonNegative);
  cli.add_option("--seconds", opt.seconds, "Stop after S seconds of game time")->type_name("S")->check(nonNegative);
  cli.add_option("--seed", opt.seed, "Seed of the random generator")->type_name("N");
  cli.add_option("--script", opt.script, "Play an automation script (implies --headless)")
      ->type_name("FILE")
      ->check(CLI::ExistingFile);
  cli.add_option("--data-dir", opt.dataDir, "Folder for settings and progress")->type_name("DIR");
  cli.add_option("--log-file", opt.logFile, "Also write the log to this file")->type_name("FILE");
  // Must come before the parse, or the extensions' options would be unknown words.
  for (auto* e : extensions()) e->addOptions(cli);
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    // This handler stands first because CallForHelp derives from ParseError; in the other order
    // --help would end with status 2.
    std::fputs(cli.help().c_str(), stdout);
    return 0;
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "voidtrek: %s (see --help)\n", e.what());
    return 2;
  }
  // Set before configure and install, which are handed these options.
  if (!opt.script.empty()) opt.headless = true;
  for (auto* e : extensions()) {
    std::string error;
    if (!e->configure(opt, error)) {
      std::fprintf(stderr, "voidtrek: %s (see --help)\n", error.c_str());
      return 2;
    }
  }

  if (!opt.logFile.empty() && !vt::Log::setFile(opt.logFile)) {
    std::fprintf(stderr, "voidtrek: cannot write the log file %s\n", opt.logFile.c_str());
    return 2;
  }
  // The platform area asks for the store during install, so the folder is set before that.
  if (!opt.dataDir.empty()) vt::Paths::setDataDir(opt.dataDir);

  content::registerAll();
  for (auto* e : extensions()) e->registerCommands();
  std::string scene = opt.scene.empty() ? content::defaultScene() : opt.scene;
  // Checked before the world exists, so a wrong name ends with the list of known scenes and
  // nothing to take down.
  if (!vt::Scenes::get(scene)) {
    std::string known;
    for (auto& n : vt::Scenes::names()) known += (known.empty() ? "" : ", ") + n;
    std::fprintf(stderr, "voidtrek: no scene named \"%s\" (scenes: %s)\n", scene.c_str(), known.c_str());
    return 2;
  }

  // Seeding comes before the installs, the services and the first scene, so what they draw depends
  // on the seed too.
  vt::Random::seed(opt.seed);
  vt::World world;
  for (auto* e : extensions()) e->install(world, opt);
  // The services object comes first, whichever scene the run starts in, as if it had started at the splash.
  content::buildServices(world, opt.headless ? content::SoundTiming::waitWhenAsked : content::SoundTiming::playWhenReady);
  world.loadSceneNow(scene);

  int rc = 0;
  if (opt.headless) {
    rc = app::runHeadless(world, opt);
  } else {
    app::AppExtension* window = nullptr;
    // The loop does not stop at the first match: if several extensions say yes, the last one
    // registered runs the window.
    for (auto* e : extensions())
      if (e->runsWindow()) window = e;
    rc = window ? window->runWindow(world, opt) : app::runRealTime(world, opt);
  }
  // The world is still alive here, and finish runs whatever status the run gave.
  for (auto* e : extensions()) e->finish(world, opt);
  return rc;
}
