// Sound in the voidtrek program: output device selection, recording the mix, and script commands for sources.
#include <cstdio>
#include <string>

#include "app/Extension.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/automation/Json.h"
#include "engine/automation/Script.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace {

// The source an `audio` command means: the object's sources in order, index 0 when not given.
vt::AudioSource* sourceFor(vt::ScriptContext& ctx, const std::vector<std::string>& args, std::string& error) {
  // There are two kinds of refusal. Wrong words set error; an object or index that is not there
  // goes to ctx.fail and leaves error as it was. Both return null, and callers tell them apart by
  // whether error is empty.
  if (args.empty() || args.size() > 2) {
    error = "needs an object name and an optional source index";
    return nullptr;
  }
  size_t index = 0;
  if (args.size() == 2) {
    long long i;
    // The sign is tested before the cast below, as -1 would turn into a huge size_t.
    if (!vt::Script::parseInteger(args[1], i) || i < 0) {
      error = "source index must be a whole number >= 0, got \"" + args[1] + "\"";
      return nullptr;
    }
    index = static_cast<size_t>(i);
  }
  vt::Object* o = ctx.world().find(args[0]);
  if (!o) {
    ctx.fail("no active object named \"" + args[0] + "\"");
    return nullptr;
  }
  auto sources = o->getComponents<vt::AudioSource>();
  // With two sources, index 2 is refused; an object without sources refuses even the default index
  // 0.
  if (index >= sources.size()) {
    ctx.fail("\"" + args[0] + "\" has " + std::to_string(sources.size()) + " audio sources, no index " +
             std::to_string(index));
    return nullptr;
  }
  return sources[index];
}

// Makes a script command out of an action on one source. The action is copied into the returned
// function, so it lives as long as the command does.
template <class F>
vt::ScriptCommand sourceCommand(F f) {
  return [f](vt::ScriptContext& ctx, const std::vector<std::string>& args, std::string& error) {
    if (vt::AudioSource* s = sourceFor(ctx, args, error)) f(*s);
    // This relies on error being empty on entry. When the object was not found, error is still
    // empty and the command returns true, as the failure is already reported.
    return error.empty();
  };
}

// Carries the two option values from parsing to install; configure checks the recording path in
// between.
class AudioExtension : public app::AppExtension {
 public:
  void addOptions(CLI::App& cli) override {
    // The parser writes straight into the members, so this object must outlive the parse; the
    // static instance does.
    cli.add_option("--audio-out", recordPath_, "Record the mixed sound of the run to a WAV file (no sound plays)")
        ->type_name("FILE.wav");
    cli.add_option("--audio-device", device_, "Play through this output device instead of the default")
        ->type_name("NAME");
  }

  bool configure(const app::Options&, std::string& error) override {
    if (recordPath_.empty()) return true;
    // Opening for append shows whether the path can be written without cutting an existing file
    // short. A file that was not there is created empty. A bad path thus ends the program before a
    // world is built.
    std::FILE* f = std::fopen(recordPath_.c_str(), "ab");
    if (!f) {
      error = "cannot write the audio recording " + recordPath_;
      return false;
    }
    std::fclose(f);
    return true;
  }

  void install(vt::World& world, const app::Options& opt) override {
    // The unused device is only worth a log line, so the run goes on.
    if (opt.headless && !device_.empty()) vt::logf("audio: headless runs open no device; --audio-device {} is not used", device_);
    vt::AudioSettings s;
    // The output depends on headless alone; the recording path is passed on in both modes.
    s.output = opt.headless ? vt::AudioSettings::Output::Loopback : vt::AudioSettings::Output::Device;
    s.device = device_;
    s.recordPath = recordPath_;
    world.ensureSystem<vt::AudioSystem>().open(s);
  }

  void registerCommands() override {
    vt::Script::addCommand("audio play", sourceCommand([](vt::AudioSource& s) { s.play(); }));
    vt::Script::addCommand("audio stop", sourceCommand([](vt::AudioSource& s) { s.stop(); }));
    vt::Script::addCommand("audio pause", sourceCommand([](vt::AudioSource& s) { s.pause(); }));
    vt::Script::addCommand("audio resume", sourceCommand([](vt::AudioSource& s) { s.unPause(); }));
    vt::Script::addCommand("expect audio", [](vt::ScriptContext& ctx, const std::vector<std::string>& a, std::string& error) {
      if (a.size() != 3 || (a[2] != "playing" && a[2] != "paused" && a[2] != "stopped")) {
        error = "usage: expect audio OBJECT INDEX playing|paused|stopped";
        return false;
      }
      // Only the object and index go in, since sourceFor refuses more than two words.
      vt::AudioSource* s = sourceFor(ctx, {a[0], a[1]}, error);
      if (!s) return error.empty();
      // Playing is tested before paused, and stopped is whatever is neither.
      const char* is = s->isPlaying() ? "playing" : (s->isPaused() ? "paused" : "stopped");
      if (a[2] != is) ctx.fail("audio source " + a[1] + " of \"" + a[0] + "\" is " + is + ", not " + a[2]);
      return true;
    });
    // Objects without a source return early, so their dump does not get the audioSources key at
    // all.
    vt::Script::addDumpExtension([](const vt::Object& o, vt::JsonLine& j) {
      auto sources = o.getComponents<vt::AudioSource>();
      if (sources.empty()) return;
      std::string list = "[";
      for (size_t i = 0; i < sources.size(); ++i) {
        const vt::AudioSource& s = *sources[i];
        vt::JsonLine e;
        // A source may have no clip, and then gives an empty name.
        e.add("clip", s.clip() ? s.clip()->name() : "");
        e.add("playing", s.isPlaying()).add("paused", s.isPaused()).add("time", s.time()).add("loop", s.loop);
        list += (i ? "," : "") + e.str();
      }
      // The list is already JSON text, so it is added raw.
      j.addRaw("audioSources", list + "]");
    });
  }

  // Uses system and not ensureSystem, so that no audio system is made just to be closed. The world
  // is still alive here.
  void finish(vt::World& world, const app::Options&) override {
    if (auto* a = world.system<vt::AudioSystem>()) a->closeRecording();
  }

 private:
  std::string recordPath_;
  std::string device_;
};

}  // namespace

// The instance is static, so the option values last for the whole run.
VOIDTREK_APP_EXTENSION(AudioExtension)
