// Automation commands for the online service: each sends a request, waits for its reply and prints it.
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/PlatformCommands.h"
#include "engine/automation/Json.h"
#include "engine/automation/Script.h"
#include "engine/core/World.h"
#include "engine/service/OnlineService.h"

namespace app::platform {
namespace {

using Args = std::vector<std::string>;

// Sends a service request, runs frames until its reply is there (at most 10 s of frames) and prints the
// reply as one JSON line; a reply that never comes prints "reply": null.
template <class R>
bool serviceCommand(vt::ScriptContext& c, const char* name, std::function<void(vt::OnlineService&, vt::ServiceCallback<R>)> send,
                    std::function<void(const R&, vt::JsonLine&)> describe) {
  // The callback shares ownership of the slot, so a reply that comes after the loop has given up
  // still writes into live memory and is simply not printed.
  auto reply = std::make_shared<std::optional<R>>();
  send(c.world().ensureSystem<vt::OnlineService>(), [reply](const R& r) { *reply = r; });
  // The limit follows the host's frame time, so it stays 10 s at other rates: a frame time of 1/64
  // s gives 640 frames.
  long limit = static_cast<long>(10.0 / c.host().frameTime());
  // The slot is tested before the first step, so a reply given while sending costs no frame. A
  // quit request ends the wait early and is then printed like a reply that did not come.
  for (long i = 0; i < limit && !*reply && !c.world().quitRequested(); ++i) c.stepFrames(1);
  vt::JsonLine j;
  j.add("request", name);
  if (!*reply) {
    j.addRaw("reply", "null");
  } else {
    j.add("isError", (*reply)->isError);
    // Only replies without an error reach describe, so the describing functions below read their
    // fields without testing isError.
    if ((*reply)->isError) j.add("error", (*reply)->error);
    else describe(**reply, j);
  }
  c.print(j.str());
  // An error reply or none at all is a printed result and not a failure of the command, so a
  // script can exercise service faults and go on.
  return true;
}

// The separator depends on the text being longer than the opening bracket, so no entries give [].
// The score goes in raw as the digits from to_string, which makes it a JSON number without quotes.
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

}  // namespace

// The commands share one pattern: check the words, then give serviceCommand a function that sends
// the request and one that adds the reply's own fields to the line. The waiting and the error
// output stay in that one place.
void registerServiceCommands() {
  using namespace vt;
  Script::addCommand("service user", [](ScriptContext& c, const Args& a, std::string& e) {
    if (!a.empty()) return e = "usage: service user", false;
    // The reply type is spelled out because it cannot be deduced from lambdas passed as
    // std::function.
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
          // The names are quoted one by one, and the finished list is then added raw.
          for (const auto& n : r.unlocked) list += (list.size() > 1 ? ", " : "") + JsonLine::quote(n);
          j.addRaw("unlocked", list + "]");
        });
  });
  Script::addCommand("service unlock", [](ScriptContext& c, const Args& a, std::string& e) {
    if (a.size() != 1) return e = "usage: service unlock NAME", false;
    std::string name = a[0];
    // Nothing is added beyond isError and the error text, so the describing function is empty.
    return serviceCommand<ServiceReply>(
        c, "unlock", [name](OnlineService& s, ServiceCallback<ServiceReply> cb) { s.unlockAchievement(name, std::move(cb)); },
        [](const ServiceReply&, JsonLine&) {});
  });
  Script::addCommand("service entries", [](ScriptContext& c, const Args& a, std::string& e) {
    // The tests below run from left to right: a[1] is read only when there are three words, and
    // count only once it has been parsed. A count of 2.5 is refused because its floor is 2, and 0
    // because it is below 1.
    double count;
    if (a.size() != 3 || !Script::parseNumber(a[1], count) || count < 1 || count != std::floor(count) || (a[2] != "top" && a[2] != "centred"))
      return e = "usage: service entries BOARD COUNT top|centred", false;
    std::string board = a[0];
    // The word was checked above, so anything but "top" is "centred" here.
    LeaderboardStart start = a[2] == "top" ? LeaderboardStart::FromTop : LeaderboardStart::CentredOnUser;
    return serviceCommand<LeaderboardReply>(
        c, "entries",
        [board, count, start](OnlineService& s, ServiceCallback<LeaderboardReply> cb) {
          // The cap is applied while the count is still a double, as casting a value like 1e12 to
          // int would be undefined. Asking for 5000 entries requests 1000.
          s.getEntries(board, static_cast<int>(std::min(count, 1000.0)), start, std::move(cb));
        },
        [](const LeaderboardReply& r, JsonLine& j) {
          j.add("hasList", r.hasList);
          // Without a list the key is left out, which keeps "no list" apart from an empty list,
          // printed as [].
          if (r.hasList) j.addRaw("entries", entriesJson(r.entries));
        });
  });
  Script::addCommand("service write", [](ScriptContext& c, const Args& a, std::string& e) {
    long long score = 0;
    // The score is parsed as a long long and not as a double, so large scores keep their last
    // digits.
    if (a.size() != 2 || !Script::parseInteger(a[1], score)) return e = "usage: service write BOARD SCORE (a whole number)", false;
    std::string board = a[0];
    return serviceCommand<WriteReply>(
        c, "write",
        [board, score](OnlineService& s, ServiceCallback<WriteReply> cb) { s.writeEntry(board, score, std::move(cb)); },
        [](const WriteReply& r, JsonLine& j) { j.add("updated", r.updated); });
  });
}

}  // namespace app::platform
