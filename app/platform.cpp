// The platform: the persistent store, the VR runtime backend and the online service, with their options;
// their automation commands are in platform_*_commands.cpp.
#include <memory>
#include <string>

#include "app/Extension.h"
#include "app/PlatformCommands.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/service/OnlineService.h"
#include "engine/storage/Store.h"
#include "engine/vr/VrSystem.h"

namespace {

// The parser fills vrBackend_, faults_ and parts of service_; configure turns the fault text into
// service_.faults, and install hands the result on. Install therefore relies on configure having
// run and accepted the values.
class PlatformExtension : public app::AppExtension {
 public:
  void addOptions(CLI::App& cli) override {
    cli.add_option("--vr", vrBackend_, "VR runtime: desktop (default), simulated (scripted) or openxr")
        ->type_name("BACKEND")
        ->check(CLI::IsMember({"desktop", "simulated", "openxr"}));
    cli.add_option("--user", service_.userHandle, "Display handle of the signed-in user (default: the OS account)")
        ->type_name("NAME");
    cli.add_option("--service-faults", faults_,
                   "Make the online service fail: latency=FRAMES,error=REQUESTS,missing=REQUESTS with REQUESTS "
                   "init+user+unlock+progress+entries+write or all")
        ->type_name("FAULTS");
    cli.add_option("--app-id", service_.applicationId, "The application's platform id")->type_name("ID");
  }

  bool configure(const app::Options&, std::string& error) override {
    // Read as unsigned char, since bytes from 0x80 up, as in UTF-8 letters, would be negative in a
    // signed char and fall below 0x20.
    for (unsigned char ch : service_.userHandle)
      if (ch < 0x20 || ch == 0x7f) return error = "--user may not hold control characters", false;
    // The limit counts bytes: 32 letters of two bytes each just fit.
    if (service_.userHandle.size() > 64) return error = "--user may be at most 64 bytes long", false;
    if (service_.applicationId.empty()) return error = "--app-id needs an id", false;
    // The parser puts its reason in error, and the next line sets the option's name before it. The
    // text is empty when the option was not given, and is parsed all the same.
    auto f = vt::ServiceFaults::parse(faults_, error);
    if (!f) return error = "--service-faults: " + error, false;
    service_.faults = *f;
    return true;
  }

  void registerCommands() override {
    app::platform::registerVrCommands();
    app::platform::registerStoreCommands();
    app::platform::registerServiceCommands();
  }

  void install(vt::World& world, const app::Options&) override {
    vt::Store::current();
    std::string note;
    // The note is logged whenever there is one. The runtime is then moved into the VrSystem and
    // must not be used here afterwards.
    auto runtime = vt::makeVrRuntime(vrBackend_, note);
    if (!note.empty()) vt::Log::line(note);
    world.installSystem(std::make_unique<vt::VrSystem>(world, std::move(runtime)));
    world.installSystem(std::make_unique<vt::OnlineService>(world, service_));
  }

  void finish(vt::World&, const app::Options&) override {
    // Asking hasCurrent first avoids calling current() at exit when there is no store. A failed
    // save is only logged and leaves the exit status alone.
    if (vt::Store::hasCurrent() && !vt::Store::current().save()) vt::Log::line("store: the settings of this run could not be saved");
  }

 private:
  std::string vrBackend_ = "desktop";
  std::string faults_;
  vt::ServiceConfig service_;
};

}  // namespace

// The service settings live in this static instance from the parse to the end of the run.
VOIDTREK_APP_EXTENSION(PlatformExtension)
