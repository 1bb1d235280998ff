// The platform: the persistent store, the VR runtime backend and the online service, with their options
// and automation commands.
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Extension.h"
#include "engine/automation/Json.h"
#include "engine/automation/Script.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/service/OnlineService.h"
#include "engine/storage/Store.h"
#include "engine/vr/SimulatedVr.h"
#include "engine/vr/VrSystem.h"

namespace {

using Args = std::vector<std::string>;

bool number(const std::string& s, double& out) {
  try {
    size_t pos = 0;
    out = std::stod(s, &pos);
    return pos == s.size() && std::isfinite(out);
  } catch (...) {
    return false;
  }
}

vt::SimulatedVr* simulated(vt::ScriptContext& c, std::string& error) {
  auto* sim = dynamic_cast<vt::SimulatedVr*>(&c.world().ensureSystem<vt::VrSystem>().runtime());
  if (!sim) error = "the VR runtime is \"" + std::string(c.world().ensureSystem<vt::VrSystem>().runtime().backendName()) +
                    "\"; this command needs --vr simulated";
  return sim;
}

bool onOff(const Args& a, const char* usage, bool& out, std::string& error) {
  if (a.size() == 1 && (a[0] == "on" || a[0] == "off")) {
    out = a[0] == "on";
    return true;
  }
  error = std::string("usage: ") + usage;
  return false;
}

bool twoAngles(const Args& a, const char* usage, float& x, float& y, std::string& error) {
  double dx, dy;
  if (a.size() != 2 || !number(a[0], dx) || !number(a[1], dy)) {
    error = std::string("usage: ") + usage + " (degrees)";
    return false;
  }
  x = static_cast<float>(dx);
  y = static_cast<float>(dy);
  return true;
}

// Registers "vr WORD": the handler gets the simulated runtime.
void addVrCommand(const std::string& word, std::function<bool(vt::ScriptContext&, vt::SimulatedVr&, const Args&, std::string&)> f) {
  vt::Script::addCommand("vr " + word, [f](vt::ScriptContext& c, const Args& a, std::string& e) {
    vt::SimulatedVr* sim = simulated(c, e);
    return sim && f(c, *sim, a, e);
  });
}

void addButtonCommand(const std::string& word, vt::VrButton b) {
  addVrCommand(word, [word, b](vt::ScriptContext&, vt::SimulatedVr& vr, const Args& a, std::string& e) {
    bool on;
    if (!onOff(a, ("vr " + word + " on|off").c_str(), on, e)) return false;
    vr.setButton(b, on);
    return true;
  });
}

// {"key": KEY, "kind": ..., "value": ...} from the live store.
std::string storedValueLine(const std::string& key) {
  vt::Store& s = vt::Store::current();
  vt::JsonLine j;
  vt::StoreKind k = s.kind(key);
  j.add("key", key).add("kind", vt::storeKindName(k));
  switch (k) {
    case vt::StoreKind::Text: j.add("value", s.getString(key)); break;
    case vt::StoreKind::Int: j.add("value", static_cast<int>(s.getInt(key))); break;
    case vt::StoreKind::Float: {
      // Shortest text that reads back as the same float: 0.1f prints as 0.1.
      float f = s.getFloat(key);
      j.addRaw("value", std::isfinite(f) ? fmt::format("{}", f) : "null");
      break;
    }
    case vt::StoreKind::None: j.addRaw("value", "null"); break;
  }
  return j.str();
}

// "vr WORD press|down|up": a button pressed for one frame, or held and released.
void addPressCommand(const std::string& word, vt::VrButton b) {
  addVrCommand(word, [word, b](vt::ScriptContext& c, vt::SimulatedVr& vr, const Args& a, std::string& e) {
    if (a.size() != 1 || (a[0] != "press" && a[0] != "down" && a[0] != "up"))
      return e = "usage: vr " + word + " press|down|up", false;
    vr.setButton(b, a[0] != "up");
    if (a[0] == "press") {
      c.stepFrames(1);
      vr.setButton(b, false);
    }
    return true;
  });
}

// Sends a service request, runs frames until its reply is there (at most 10 s of frames) and prints the
// reply as one JSON line; a reply that never comes prints "reply": null.
template <class R>
bool serviceCommand(vt::ScriptContext& c, const char* name, std::function<void(vt::OnlineService&, vt::ServiceCallback<R>)> send,
                    std::function<void(const R&, vt::JsonLine&)> describe) {
  auto reply = std::make_shared<std::optional<R>>();
  send(c.world().ensureSystem<vt::OnlineService>(), [reply](const R& r) { *reply = r; });
  long limit = static_cast<long>(10.0 / c.host().frameTime());
  for (long i = 0; i < limit && !*reply && !c.world().quitRequested(); ++i) c.stepFrames(1);
  vt::JsonLine j;
  j.add("request", name);
  if (!*reply) {
    j.addRaw("reply", "null");
  } else {
    j.add("isError", (*reply)->isError);
    if ((*reply)->isError) j.add("error", (*reply)->error);
    else describe(**reply, j);
  }
  c.print(j.str());
  return true;
}

std::string entriesJson(const std::vector<vt::LeaderboardEntry>& entries) {
  std::string out = "[";
  for (const auto& e : entries)
    out += (out.size() > 1 ? ", " : "") + vt::JsonLine()
                                              .add("rank", e.rank)
                                              .addRaw("score", std::to_string(e.score))
                                              .add("userId", e.userId)
                                              .add("handle", e.handle)
                                              .str();
  return out + "]";
}

void registerServiceCommands() {
  using namespace vt;
  Script::addCommand("service user", [](ScriptContext& c, const Args& a, std::string& e) {
    if (!a.empty()) return e = "usage: service user", false;
    return serviceCommand<UserReply>(
        c, "user", [](OnlineService& s, ServiceCallback<UserReply> cb) { s.getLoggedInUser(std::move(cb)); },
        [](const UserReply& r, JsonLine& j) { j.add("id", r.id).add("handle", r.handle); });
  });
  Script::addCommand("service progress", [](ScriptContext& c, const Args& a, std::string& e) {
    if (!a.empty()) return e = "usage: service progress", false;
    return serviceCommand<AchievementsReply>(
        c, "progress",
        [](OnlineService& s, ServiceCallback<AchievementsReply> cb) { s.getAllAchievementProgress(std::move(cb)); },
        [](const AchievementsReply& r, JsonLine& j) {
          std::string list = "[";
          for (const auto& n : r.unlocked) list += (list.size() > 1 ? ", " : "") + JsonLine::quote(n);
          j.addRaw("unlocked", list + "]");
        });
  });
  Script::addCommand("service unlock", [](ScriptContext& c, const Args& a, std::string& e) {
    if (a.size() != 1) return e = "usage: service unlock NAME", false;
    std::string name = a[0];
    return serviceCommand<ServiceReply>(
        c, "unlock", [name](OnlineService& s, ServiceCallback<ServiceReply> cb) { s.unlockAchievement(name, std::move(cb)); },
        [](const ServiceReply&, JsonLine&) {});
  });
  Script::addCommand("service entries", [](ScriptContext& c, const Args& a, std::string& e) {
    double count;
    if (a.size() != 3 || !number(a[1], count) || count < 1 || count != std::floor(count) || (a[2] != "top" && a[2] != "centred"))
      return e = "usage: service entries BOARD COUNT top|centred", false;
    std::string board = a[0];
    LeaderboardStart start = a[2] == "top" ? LeaderboardStart::FromTop : LeaderboardStart::CentredOnUser;
    return serviceCommand<LeaderboardReply>(
        c, "entries",
        [board, count, start](OnlineService& s, ServiceCallback<LeaderboardReply> cb) {
          s.getEntries(board, static_cast<int>(std::min(count, 1000.0)), start, std::move(cb));
        },
        [](const LeaderboardReply& r, JsonLine& j) {
          j.add("hasList", r.hasList);
          if (r.hasList) j.addRaw("entries", entriesJson(r.entries));
        });
  });
  Script::addCommand("service write", [](ScriptContext& c, const Args& a, std::string& e) {
    long long score = 0;
    size_t used = 0;
    try {
      if (a.size() == 2) score = std::stoll(a[1], &used);
    } catch (...) {
      used = 0;
    }
    if (a.size() != 2 || used != a[1].size()) return e = "usage: service write BOARD SCORE (a whole number)", false;
    std::string board = a[0];
    return serviceCommand<WriteReply>(
        c, "write",
        [board, score](OnlineService& s, ServiceCallback<WriteReply> cb) { s.writeEntry(board, score, std::move(cb)); },
        [](const WriteReply& r, JsonLine& j) { j.add("updated", r.updated); });
  });
}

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
        ->type_name("SPEC");
    cli.add_option("--app-id", service_.applicationId, "The application's platform id")->type_name("ID");
  }

  bool configure(const app::Options&, std::string& error) override {
    for (unsigned char ch : service_.userHandle)
      if (ch < 0x20 || ch == 0x7f) return error = "--user may not hold control characters", false;
    if (service_.userHandle.size() > 64) return error = "--user may be at most 64 bytes long", false;
    if (service_.applicationId.empty()) return error = "--app-id needs an id", false;
    auto f = vt::ServiceFaults::parse(faults_, error);
    if (!f) return error = "--service-faults: " + error, false;
    service_.faults = *f;
    return true;
  }

  void registerCommands() override {
    addVrCommand("controller", [](vt::ScriptContext&, vt::SimulatedVr& vr, const Args& a, std::string& e) {
      static const std::pair<const char*, vt::VrController> kinds[] = {{"right", vt::VrController::RightRemote},
                                                                       {"left", vt::VrController::LeftRemote},
                                                                       {"touchpad", vt::VrController::HeadsetTouchpad},
                                                                       {"none", vt::VrController::None}};
      for (auto& [name, c] : kinds)
        if (a.size() == 1 && a[0] == name) {
          vr.setController(c);
          return true;
        }
      e = "usage: vr controller right|left|touchpad|none";
      return false;
    });
    addVrCommand("headset", [](vt::ScriptContext&, vt::SimulatedVr& vr, const Args& a, std::string& e) {
      vt::HeadsetModel m;
      if (a.size() != 1 || !vt::headsetModelFromName(a[0], m))
        return e = "usage: vr headset go|R320|R321|R322|R323|R324|R325|none", false;
      vr.setHeadsetModel(m);
      return true;
    });
    addButtonCommand("click", vt::VrButton::TouchpadClick);
    addButtonCommand("trigger", vt::VrButton::Trigger);
    addVrCommand("touch", [](vt::ScriptContext&, vt::SimulatedVr& vr, const Args& a, std::string& e) {
      bool on;
      if (!onOff(a, "vr touch on|off", on, e)) return false;
      vr.setTouch(on);
      return true;
    });
    addPressCommand("back", vt::VrButton::Back);
    addPressCommand("dpad", vt::VrButton::DpadDown);
    addVrCommand("axis", [](vt::ScriptContext&, vt::SimulatedVr& vr, const Args& a, std::string& e) {
      double x, y;
      if (a.size() != 2 || !number(a[0], x) || !number(a[1], y) || std::abs(x) > 1 || std::abs(y) > 1)
        return e = "usage: vr axis X Y (each -1..1)", false;
      vr.setAxis({static_cast<float>(x), static_cast<float>(y)});
      return true;
    });
    addVrCommand("recenter", [](vt::ScriptContext&, vt::SimulatedVr& vr, const Args& a, std::string& e) {
      if (!a.empty()) return e = "usage: vr recenter", false;
      vr.pressRecentre();
      return true;
    });
    addVrCommand("aim", [](vt::ScriptContext&, vt::SimulatedVr& vr, const Args& a, std::string& e) {
      float yaw, pitch;
      if (!twoAngles(a, "vr aim YAW PITCH", yaw, pitch, e)) return false;
      vr.setControllerRotation(vt::math::euler(pitch, yaw, 0));
      return true;
    });
    addVrCommand("devices", [](vt::ScriptContext&, vt::SimulatedVr& vr, const Args& a, std::string& e) {
      if (a.empty()) return e = "usage: vr devices NAME...", false;
      vr.setSupportedDevices(a);
      return true;
    });
    vt::Script::addCommand("vr", [](vt::ScriptContext&, const Args& a, std::string& e) {
      e = "unknown vr command \"" + (a.empty() ? std::string() : a[0]) +
          "\" (controller, headset, click, touch, trigger, back, dpad, axis, recenter, aim, devices)";
      return false;
    });
    vt::Script::addCommand("head look", [](vt::ScriptContext& c, const Args& a, std::string& e) {
      float yaw, pitch;
      vt::SimulatedVr* sim = simulated(c, e);
      if (!sim || !twoAngles(a, "head look YAW PITCH", yaw, pitch, e)) return false;
      sim->setHeadLook(yaw, pitch);
      return true;
    });
    vt::Script::addCommand("store", [](vt::ScriptContext& c, const Args& a, std::string& e) {
      if (a.size() != 1) return e = "usage: store KEY", false;
      c.print(storedValueLine(a[0]));
      return true;
    });
    vt::Script::addCommand("store set", [](vt::ScriptContext& c, const Args& a, std::string& e) {
      // Without arguments this is "store KEY" for the key "set".
      if (a.empty()) return c.print(storedValueLine("set")), true;
      if (a.size() != 3) return e = "usage: store set KEY text|int|float VALUE", false;
      vt::Store& s = vt::Store::current();
      double v;
      if (a[1] == "text") {
        s.setString(a[0], a[2]);
      } else if (a[1] == "int" && number(a[2], v) && v == std::floor(v) && std::abs(v) <= 2147483647.0) {
        s.setInt(a[0], static_cast<int32_t>(v));
      } else if (a[1] == "float" && number(a[2], v)) {
        s.setFloat(a[0], static_cast<float>(v));
      } else {
        return e = "usage: store set KEY text|int|float VALUE (int: a whole 32-bit number)", false;
      }
      return true;
    });
    registerServiceCommands();
  }

  void install(vt::World& world, const app::Options&) override {
    vt::Store::current();
    std::string note;
    auto runtime = vt::makeVrRuntime(vrBackend_, note);
    if (!note.empty()) vt::Log::line(note);
    world.installSystem(std::make_unique<vt::VrSystem>(world, std::move(runtime)));
    world.installSystem(std::make_unique<vt::OnlineService>(world, service_));
  }

  void finish(vt::World&, const app::Options&) override {
    if (vt::Store::hasCurrent() && !vt::Store::current().save()) vt::Log::line("store: the settings of this run could not be saved");
  }

 private:
  std::string vrBackend_ = "desktop";
  std::string faults_;
  vt::ServiceConfig service_;
};

}  // namespace

VOIDTREK_APP_EXTENSION(PlatformExtension)
