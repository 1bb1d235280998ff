// Achievements in the voidtrek program: automation commands that reach goals and queue messages the way the levels
// do, and print what the game and the platform service hold.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Extension.h"
#include "engine/automation/Json.h"
#include "engine/automation/Script.h"
#include "engine/core/World.h"
#include "game/achievements/achievement_controller.h"
#include "game/achievements/notifications.h"
#include "game/platform/Service.h"

namespace {

using Args = std::vector<std::string>;

// The separator goes in only once the text is longer than the opening bracket, so it stands
// between names and not before the first. The names a and b give ["a", "b"], and an empty vector
// gives [].
std::string jsonList(const std::vector<std::string>& names) {
  std::string out = "[";
  for (const auto& n : names) out += (out.size() > 1 ? ", " : "") + vt::JsonLine::quote(n);
  return out + "]";
}

// A missing panel is reported here through c.fail, so callers only test for null and skip their
// own call.
game::notifications* scenePanel(vt::ScriptContext& c) {
  game::notifications* n = c.world().findComponent<game::notifications>();
  if (!n) c.fail("the scene has no notification panel");
  return n;
}

/// The user's unlocked achievements as the platform service tells them, waiting at most 10 s of frames.
bool serviceProgress(vt::ScriptContext& c, vt::AchievementsReply& reply) {
  // A late answer after we gave up must not write into this frame's locals.
  auto answer = std::make_shared<std::optional<vt::AchievementsReply>>();
  // The optional stays empty until the callback fills it, which is how the loop below sees that
  // the reply has come. The callback shares ownership of the slot.
  platform::service().getAllAchievementProgress([answer](const vt::AchievementsReply& r) { *answer = r; });
  // The slot is tested before each step, so a reply given during the request itself costs no
  // frame. The count is fixed: 600 steps are 10 s at 60 frames a second.
  for (int i = 0; i < 600 && !*answer; ++i) c.stepFrames(1);
  // The failure is reported at this point, so a caller that gets false must not report it again.
  if (!*answer) return c.fail("the platform service did not answer the achievement request"), false;
  reply = **answer;
  return true;
}

// Keeps no state of its own; the commands look up the panel, the controller and the service each
// time they run.
class AchievementsExtension : public app::AppExtension {
 public:
  void registerCommands() override {
    // As a level does: the goal is set, and announced when it is new.
    vt::Script::addCommand("achievement reach", [](vt::ScriptContext& c, const Args& a, std::string& e) {
      if (a.size() != 1) return e = "usage: achievement reach NAME", false;
      // The result is printed and also decides on the notification. A goal reached before prints
      // "new" as false and never looks for a panel, so repeating the command works in a scene
      // without one.
      bool isNew = game::achievement_controller::setAch(a[0]);
      c.print(vt::JsonLine().add("achievement", a[0]).add("new", isNew).str());
      if (isNew)
        if (game::notifications* n = scenePanel(c)) n->addAchievementNotification(a[0]);
      return true;
    });
    // Returning false with e set is kept for wrong usage. A missing panel is a failure of the
    // script, reported by scenePanel, and the command still returns true.
    vt::Script::addCommand("notify", [](vt::ScriptContext& c, const Args& a, std::string& e) {
      if (a.size() != 1) return e = "usage: notify \"TEXT\"", false;
      if (game::notifications* n = scenePanel(c)) n->addGeneralNotifcation(a[0]);
      return true;
    });
    vt::Script::addCommand("achievements", [](vt::ScriptContext& c, const Args& a, std::string& e) {
      if (!a.empty()) return e = "usage: achievements", false;
      std::vector<std::string> reached;
      // ach_done and ach_oculus_name are read as parallel lists: index i must mean the same
      // achievement in both, and there must be a name for each index of ach_done.
      for (size_t i = 0; i < game::achievement_controller::ach_done.size(); ++i)
        if (game::achievement_controller::ach_done[i]) reached.push_back(game::achievement_controller::ach_oculus_name[i]);
      c.print(vt::JsonLine()
                  .add("initialised", game::achievement_controller::initialised)
                  .addRaw("reached", jsonList(reached))
                  .str());
      return true;
    });
    vt::Script::addCommand("expect achieved", [](vt::ScriptContext& c, const Args& a, std::string& e) {
      if (a.size() != 2 || (a[1] != "true" && a[1] != "false")) return e = "usage: expect achieved NAME true|false", false;
      // The check above leaves only the words true and false, so one comparison converts a[1]. The
      // message tells the actual state: expecting true and failing means "not reached".
      if (game::achievement_controller::checkIfAchieved(a[0]) != (a[1] == "true"))
        c.fail("achievement \"" + a[0] + "\" is " + (a[1] == "true" ? "not reached" : "reached"));
      return true;
    });
    vt::Script::addCommand("expect unlocked", [](vt::ScriptContext& c, const Args& a, std::string& e) {
      if (a.size() != 2 || (a[1] != "true" && a[1] != "false")) return e = "usage: expect unlocked NAME true|false", false;
      vt::AchievementsReply reply;
      // serviceProgress has already failed the script, and the words of the command were right,
      // hence true.
      if (!serviceProgress(c, reply)) return true;
      // A name that is not in the reply counts as locked, so a name the service does not know also
      // satisfies "false".
      bool unlocked = std::find(reply.unlocked.begin(), reply.unlocked.end(), a[0]) != reply.unlocked.end();
      if (unlocked != (a[1] == "true"))
        c.fail("the platform service has \"" + a[0] + "\" " + (unlocked ? "unlocked" : "locked"));
      return true;
    });
  }
};

}  // namespace

// The static object adds itself to the extension list, through which main calls it without knowing
// this type.
VOIDTREK_APP_EXTENSION(AchievementsExtension)
