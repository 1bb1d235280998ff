// UI in the voidtrek program: an automation command that hands a pointer event straight to a named object,
// so panel flows can be scripted without aiming a pointer.
#include "app/Extension.h"
#include "engine/automation/Script.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/ExecuteEvents.h"

namespace {

bool parseKind(const std::string& s, vt::ui::PointerEvent& k) {
  using vt::ui::PointerEvent;
  static const std::pair<const char*, PointerEvent> kinds[] = {
      {"enter", PointerEvent::Enter}, {"exit", PointerEvent::Exit},   {"down", PointerEvent::Down},
      {"up", PointerEvent::Up},       {"click", PointerEvent::Click}, {"deselect", PointerEvent::Deselect}};
  for (auto& [name, kind] : kinds)
    if (s == name) return k = kind, true;
  return false;
}

class UiExtension : public app::AppExtension {
 public:
  void registerCommands() override {
    vt::Script::addCommand("ui event", [](vt::ScriptContext& c, const std::vector<std::string>& a, std::string& e) {
      vt::ui::PointerEvent kind;
      if (a.size() != 2) return e = "usage: ui event NAME enter|exit|down|up|click|deselect", false;
      if (!parseKind(a[1], kind)) return e = "unknown pointer event \"" + a[1] + "\"", false;
      vt::Object* o = c.world().find(a[0]);
      if (!o)
        c.fail("no active object named \"" + a[0] + "\" to send " + a[1] + " to");
      else if (vt::ui::ExecuteEvents::execute(o, kind) == 0)
        c.fail("\"" + a[0] + "\" has no enabled " + a[1] + " handler");
      return true;
    });
  }
};

}  // namespace

VOIDTREK_APP_EXTENSION(UiExtension)
