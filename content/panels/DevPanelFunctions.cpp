/*
 * Turns pointer events into actions by looking at the button's object name: enter() and exit()
 * send names with "_noIcon" to the switches and the rest to the generic panel. update() polls that
 * panel; once it is ready, setDefaults() records the tooltip texts that enter() later types out.
 * Sound and quality services are looked up at each use, and their part is skipped when they are
 * absent.
 */
#include "content/panels/DevPanelFunctions.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/SoundEffects.h"
#include "game/core/dataStore.h"
#include "game/player/playerControl.h"
#include "game/ui/genericControlPanelSetup.h"
#include "game/ui/uiManager.h"

namespace content {
namespace {

bool has(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

constexpr float kTypeRate = 0.02f;

template <class T>
T* onServices() {
  // Null when there is no "SFX" object or it lacks the component, so callers must test the result.
  vt::Object* services = vt::find("SFX");
  return services ? services->getComponent<T>() : nullptr;
}

}  // namespace

void DevPanelFunctions::update() {
  game::genericControlPanelSetup* cp = cpSetup.get();
  if (!cp) return;
  if (!defaultsSet_ && cp->controlPanelready) setDefaults();
  // Compares with the status of the previous frame, so the panel is placed once per opening and
  // then stays put while the head moves.
  if (cp->controlPanelStatus == "opening" && lastStatus_ != "opening") placeBeforeHead();
  lastStatus_ = cp->controlPanelStatus;
  typer.typeToolTip();
}

void DevPanelFunctions::setDefaults() {
  // Must run once only: a second pass could record texts the typewriter has blanked, and would
  // flip the switches back.
  defaultsSet_ = true;
  game::genericControlPanelSetup& cp = *cpSetup;
  // The tooltips' own texts are what gets typed; the typewriter blanks a text it moves to.
  for (int i = 0; i < cp.numButtons; ++i)
    if (vt::Object* tip = cp.toolTips[i].get())
      if (auto* t = tip->getComponent<vt::ui::Text>()) tipTexts_[tip] = t->text();
  int on = cp.getButtonIndex("autoFly_on");
  // 999 is the index for a name that was not found, so it has to be ruled out before indexing the
  // buttons.
  if (on != 999) cp.selectButton(cp.buttons[on].get(), true);
  game::uiManager* s = switches.get();
  if (!s) return;
  auto* sound = onServices<game::SoundEffects>();
  if (sound && sound->allowMusic) s->toggle("sound_music_noIcon");
  // Without the sound service the effects switch is still turned on, while the music switch is
  // left alone.
  if (!sound || sound->allowSFX) s->toggle("sound_effects_noIcon");
  s->toggle("graphics_quality_high_noIcon");
}

void DevPanelFunctions::placeBeforeHead() {
  vt::Object* h = head.get();
  if (!h) return;
  // The offset is taken along the head's own axes, so a player looking up gets the panel higher,
  // tilted like the head.
  object()->setPositionAndRotation(h->transformPoint(offsetFromHead), h->rotation());
}

void DevPanelFunctions::enter(vt::Object* btn) {
  const std::string& name = btn->name();
  if (has(name, "_noIcon")) {
    if (switches) switches->toggleOver(name, true);
    return;
  }
  game::genericControlPanelSetup* cp = cpSetup.get();
  if (!cp) return;
  cp->overButton(btn);
  int i = cp->getButtonIndex(name);
  vt::Object* tip = i == 999 ? nullptr : cp->toolTips[i].get();
  // Texts are known only after setDefaults(), so pointing at a button before that types nothing.
  if (tip && tipTexts_.count(tip)) typer.startTypeWriter(tip, tipTexts_[tip], kTypeRate);
}

void DevPanelFunctions::exit(vt::Object* btn) {
  const std::string& name = btn->name();
  if (has(name, "_noIcon")) {
    if (switches) switches->toggleOver(name, false);
  } else if (cpSetup) {
    cpSetup->outButton(btn);
  }
}

void DevPanelFunctions::click(vt::Object* btn) {
  game::genericControlPanelSetup* cp = cpSetup.get();
  if (!cp) return;
  const std::string& name = btn->name();
  vt::Log::line("development panel: " + name);
  vt::Object* player = vt::find("playerHandle");
  auto* body = player ? player->getComponent<game::playerControl>() : nullptr;
  auto other = [&](const char* part) {
    int i = cp->getButtonIndex(part);
    return i == 999 ? nullptr : cp->buttons[i].get();
  };
  // The first match wins, so the order of these tests matters: a name with both "settings" and
  // "_noIcon" would open the settings.
  if (has(name, "autoFly_on") || has(name, "autoFly_off")) {
    const bool on = has(name, "autoFly_on");
    // On and off exclude each other: clicking "autoFly_off" first resets "autoFly_on", then
    // selects itself.
    cp->resetButtonToNormal(other(on ? "autoFly_off" : "autoFly_on"));
    cp->selectButton(btn, true);
    if (body) body->changeFlightMode(on ? "on" : "off");
  } else if (has(name, "settings")) {
    cp->openSettingsPanel(true);
  } else if (has(name, "_noIcon")) {
    if (switches) switches->toggle(name);
    if (has(name, "sound_music")) {
      if (auto* sound = onServices<game::SoundEffects>()) sound->toggleMusic();
    } else if (has(name, "sound_effects")) {
      if (auto* sound = onServices<game::SoundEffects>()) sound->toggleSFX();
    } else if (auto* store = onServices<game::dataStore>()) {
      // High is the fallback: "graphics_quality_high_noIcon" contains neither "low" nor "med", so
      // it gives "high".
      store->setQuality(has(name, "low") ? "low" : has(name, "med") ? "medium" : "high");
    }
  } else {
    cp->selectButton(btn, false);
  }
}

}  // namespace content
