// voidtrek: the game. Runs in a desktop window, or headless for tests and scripted play.
#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <thread>

#include "content/Content.h"
#include "engine/automation/Headless.h"
#include "engine/automation/Script.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"

namespace {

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

int runHeadless(vt::World& world, const Options& opt) {
  vt::HeadlessHost host(world);
  if (!opt.script.empty()) return vt::Script::runFile(opt.script, host);
  long frames = opt.frames;
  if (opt.seconds >= 0) frames = static_cast<long>(opt.seconds / host.frameTime() + 0.5);
  for (long i = 0; (frames < 0 || i < frames) && !world.quitRequested(); ++i) host.step();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options opt;
  const CLI::Validator nonNegative(
      [](std::string& v) -> std::string {
        try {
          size_t pos = 0;
          double d = std::stod(v, &pos);
          if (pos == v.size() && d >= 0) return "";
        } catch (...) {
        }
        return "needs a number >= 0, got \"" + v + "\"";
      },
      "", "");
  CLI::App app{"Voidtrek: a seated zero-gravity EVA game", "voidtrek"};
  app.add_flag("--headless", opt.headless, "Run without a window, GPU or audio device, with a fixed frame time");
  app.add_option("--scene", opt.scene, "Scene to start in")->type_name("NAME");
  app.add_option("--frames", opt.frames, "Stop after N frames")->type_name("N")->check(nonNegative);
  app.add_option("--seconds", opt.seconds, "Stop after S seconds of game time")->type_name("S")->check(nonNegative);
  app.add_option("--seed", opt.seed, "Seed of the random generator")->type_name("N");
  app.add_option("--script", opt.script, "Play an automation script (implies --headless)")->type_name("FILE")->check(CLI::ExistingFile);
  app.add_option("--data-dir", opt.dataDir, "Folder for settings and progress")->type_name("DIR");
  app.add_option("--log-file", opt.logFile, "Also write the log to this file")->type_name("FILE");
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::fputs(app.help().c_str(), stdout);
    return 0;
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "voidtrek: %s (see --help)\n", e.what());
    return 2;
  }

  if (!opt.logFile.empty() && !vt::Log::setFile(opt.logFile)) {
    std::fprintf(stderr, "voidtrek: cannot write the log file %s\n", opt.logFile.c_str());
    return 2;
  }
  if (!opt.dataDir.empty()) vt::Paths::setDataDir(opt.dataDir);
  if (!opt.script.empty()) opt.headless = true;

  content::registerAll();
  std::string scene = opt.scene.empty() ? content::defaultScene() : opt.scene;
  if (!vt::Scenes::get(scene)) {
    std::string known;
    for (auto& n : vt::Scenes::names()) known += (known.empty() ? "" : ", ") + n;
    std::fprintf(stderr, "voidtrek: no scene named \"%s\" (scenes: %s)\n", scene.c_str(), known.c_str());
    return 2;
  }

  vt::Random::seed(opt.seed);
  vt::World world;
  world.loadSceneNow(scene);
  if (!opt.headless) {
    vt::Log::line("this build has no window output yet; running headless in real time");
    auto last = std::chrono::steady_clock::now();
    for (long i = 0; (opt.frames < 0 || i < opt.frames) && !world.quitRequested(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(16));
      auto now = std::chrono::steady_clock::now();
      world.frame(std::chrono::duration<float>(now - last).count());
      last = now;
    }
    return 0;
  }
  return runHeadless(world, opt);
}
