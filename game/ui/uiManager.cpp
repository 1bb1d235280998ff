#include "game/ui/uiManager.h"

#include "engine/automation/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace game {
namespace {

constexpr const char* kFold = "co";

bool contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

void collect(vt::Object* o, std::vector<vt::Ref<vt::Object>>& out) {
  out.emplace_back(o);
  for (vt::Object* c : o->children()) collect(c, out);
}

void show(vt::Object* o, bool on) {
  if (o) o->setActive(on);
}

bool showsOn(vt::Object* sw) {
  vt::Object* on = sw->child(1);
  return on && on->activeSelf();
}

}  // namespace

uiManager::uiManager() = default;

void uiManager::awake() {
  tr.clear();
  collect(object(), tr);
  for (auto& t : tr)
    if (contains(t->name(), "state") && !contains(t->name(), "state_off")) t->setActive(false);
  panelStatus = "closed";
  panelYSize = object()->localScale().y;
  setHeight(0);
  object()->setActive(false);
}

void uiManager::onDisable() {
  // Hidden from outside in the middle of a fold: settle where the fold was going, so the next show is whole.
  if (panelStatus == "opening") {
    setHeight(panelYSize);
    panelStatus = "open";
  } else if (panelStatus == "closing") {
    panelStatus = "closed";
  }
}

void uiManager::setHeight(float y) {
  vt::Vec3 s = object()->localScale();
  object()->setLocalScale({s.x, y, s.z});
}

bool uiManager::toggle(const std::string& name) {
  vt::Log::line("toggled " + name);
  bool on = false;
  for (auto& ref : tr) {
    vt::Object* sw = ref.get();
    if (!sw || sw->name() != name) continue;
    vt::Object* parent = sw->parent();
    if (!parent || !contains(parent->name(), "group")) {
      for (size_t i = 0; i < 2; ++i)
        if (vt::Object* look = sw->child(i)) look->setActive(!look->activeSelf());
    } else {
      for (vt::Object* member : parent->children()) {
        show(member->child(0), member != sw);
        show(member->child(1), member == sw);
      }
    }
    on = on || showsOn(sw);
  }
  return on;
}

void uiManager::toggleOver(const std::string& name, bool over) {
  for (auto& ref : tr)
    if (vt::Object* sw = ref.get(); sw && sw->name() == name) show(sw->child(2), over);
}

void uiManager::openSettingsPanel(bool open) {
  if (open) {
    if (panelStatus == "opening" || panelStatus == "open") return;
    panelStatus = "opening";
    object()->setActive(true);
  } else {
    if (panelStatus == "closing" || panelStatus == "closed") return;
    if (!object()->activeInHierarchy()) {
      panelStatus = "closed";  // already out of sight: nothing to fold
      return;
    }
    panelStatus = "closing";
  }
  stopRoutine(kFold);
  startRoutine(kFold, open ? fold(0, panelYSize) : fold(panelYSize, 0));
}

vt::Routine uiManager::fold(float startHeight, float endHeight) {
  const float began = vt::Time::time();
  // The progress is taken after each step and shown on the next one, so the fold trails the clock by a frame.
  for (float p = 0; p < 1;) {
    setHeight(vt::math::lerp(startHeight, endHeight, p));
    p = vt::math::smoothStep(0, 1, 6 * (vt::Time::time() - began));
    co_await vt::nextFrame();
  }
  // The last step above stops short of the end height: the fold lands on it exactly.
  setHeight(endHeight);
  if (panelStatus == "closing") {
    panelStatus = "closed";
    object()->setActive(false);
  } else {
    panelStatus = "open";
  }
}

void uiManager::describe(vt::JsonLine& j) const {
  j.add("panelStatus", panelStatus).add("panelYSize", panelYSize);
}

}  // namespace game
