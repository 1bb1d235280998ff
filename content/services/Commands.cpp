/*
 * Registers the four `services` script commands. Each handler first looks up the component it
 * needs on the registered SFX object, then checks its arguments, and only then calls the
 * component. A handler that returns false has filled `error` first, either with the missing-object
 * text or with a usage line.
 */
#include "content/services/Commands.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/automation/Script.h"
#include "engine/core/Object.h"
#include "game/core/SoundEffects.h"
#include "game/core/dataStore.h"

namespace content {
namespace {

using Args = std::vector<std::string>;

template <class T>
T* onServices(std::string& error) {
  // Looked up anew on each command, so no handler keeps a component pointer from one command to
  // the next.
  vt::Object* sfx = game::SoundEffects::SFX.get();
  T* c = sfx ? sfx->getComponent<T>() : nullptr;
  // A missing object and a missing component give the same message.
  if (!c) error = "no services object \"SFX\" in this run";
  return c;
}

/// One word out of `choices`, each with what it does.
bool choose(const Args& a, const char* usage, const std::vector<std::pair<const char*, std::function<void()>>>& choices,
            std::string& error) {
  // Needs exactly one argument; none, several or an unlisted word falls through to the usage
  // error.
  if (a.size() == 1)
    for (const auto& [word, act] : choices)
      if (a[0] == word) {
        act();
        return true;
      }
  error = std::string("usage: ") + usage;
  return false;
}

}  // namespace

void registerServicesCommands() {
  vt::Script::addCommand("services level", [](vt::ScriptContext&, const Args& a, std::string& error) {
    auto* fx = onServices<game::SoundEffects>(error);
    if (!fx) return false;
    // The comma operator sets `error` first and then yields false as the result.
    if (a.size() != 1) return error = "usage: services level earth|iss|asteriod", false;
    fx->setCurrentLevel(a[0]);
    return true;
  });
  vt::Script::addCommand("services music", [](vt::ScriptContext&, const Args& a, std::string& error) {
    auto* fx = onServices<game::SoundEffects>(error);
    // When the lookup fails, `&&` skips `choose`, so a usage line does not overwrite the lookup's
    // message.
    return fx && choose(a, "services music play|next|stop|toggle",
                        {{"play", [fx] { fx->playMusic(); }},
                         {"next", [fx] { fx->playNextClip(); }},
                         {"stop", [fx] { fx->stopPlayingMusic(); }},
                         {"toggle", [fx] { fx->toggleMusic(); }}},
                        error);
  });
  vt::Script::addCommand("services effects", [](vt::ScriptContext&, const Args& a, std::string& error) {
    auto* fx = onServices<game::SoundEffects>(error);
    return fx && choose(a, "services effects toggle", {{"toggle", [fx] { fx->toggleSFX(); }}}, error);
  });
  vt::Script::addCommand("services quality", [](vt::ScriptContext&, const Args& a, std::string& error) {
    auto* store = onServices<game::dataStore>(error);
    if (!store) return false;
    if (a.size() != 1) return error = "usage: services quality NAME", false;
    store->setQuality(a[0]);
    return true;
  });
}

}  // namespace content
