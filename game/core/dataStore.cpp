/*
 * Settles at start who is playing and at which quality, and keeps the run dates and run count. The
 * user ID comes from the store first; a platform reply without error then replaces it through
 * getOculusUserCallback and is stored for the next start. Quality goes through setQuality, which
 * applies known names and writes the setting in force back to the store.
 */
#include "game/core/dataStore.h"

#include <ctime>

#include "engine/automation/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/Quality.h"
#include "engine/storage/Prefs.h"
#include "game/core/storedKeys.h"
#include "game/core/storedValue.h"
#include "game/core/userName.h"
#include "game/input/uniControllerInput.h"

namespace game {
namespace {

std::string localDateTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

/// The engine's quality level for a quality name, 0 for any other text.
int qualityLevel(const std::string& name) {
  if (name == "low") return 1;
  if (name == "medium") return 2;
  if (name == "high") return 3;
  return 0;
}

}  // namespace

void dataStore::start() {
  UCI = object()->getComponent<uniControllerInput>();
  // Read before the platform is asked, so that the stored ID cannot overwrite a fresh reply,
  // however soon it comes.
  if (storedAs(storedKeys::lastLoggedInUser, vt::StoreKind::Text))
    loggedInUserID = vt::Prefs::getString(storedKeys::lastLoggedInUser);
  // The reply may come after this component is gone, so the callback holds a Ref and tests it
  // instead of using a bare this.
  vt::Ref<dataStore> self(this);
  platform::service().getLoggedInUser([self](const platform::UserReply& reply) {
    if (self) self->getOculusUserCallback(reply);
  });

  std::string quality;
  if (storedAs(storedKeys::qualitySetting2, vt::StoreKind::Text)) {
    quality = vt::Prefs::getString(storedKeys::qualitySetting2);
    vt::Log::line("found saved quality setting:" + quality);
  } else {
    quality = "high";
    vt::Log::line("no saved quality setting so using " + quality);
  }
  // This also stores the result, so a first run leaves "high" in the store.
  setQuality(quality);

  // Written once and then left alone, unlike the last run date below, which each start replaces.
  if (!vt::Prefs::hasKey(storedKeys::firstRunDate)) {
    const std::string now = localDateTime();
    vt::Prefs::setString(storedKeys::firstRunDate, now);
    vt::Log::line("set first run to " + now);
  }
  vt::Prefs::setString(storedKeys::lastRunDate, localDateTime());
  // A stored 4 becomes 5; with no usable count the numbering starts at 1.
  if (storedAs(storedKeys::numRuns, vt::StoreKind::Int)) {
    const int runs = vt::Prefs::getInt(storedKeys::numRuns) + 1;
    vt::Prefs::setInt(storedKeys::numRuns, runs);
    vt::logf("increased num runs to {}", runs);
  } else {
    vt::Prefs::setInt(storedKeys::numRuns, 1);
  }
  vt::Prefs::save();
}

void dataStore::describe(vt::JsonLine& j) const {
  j.add("qualitySetting", qualitySetting).add("loggedInUserID", loggedInUserID);
}

void dataStore::setQuality(const std::string& qs) {
  vt::Log::line("setting quality to " + qs);
  if (const int level = qualityLevel(qs)) {
    vt::Quality::set(level);
    qualitySetting = qs;
  } else {
    vt::logf("\"{}\" is no quality name (low, medium, high); keeping \"{}\"", qs, qualitySetting);
  }
  // Runs for a refused name too, so a bad stored value is overwritten by the setting that was
  // kept.
  vt::Prefs::setString(storedKeys::qualitySetting2, qualitySetting);
  vt::Prefs::save();
}

void dataStore::getOculusUserCallback(const platform::UserReply& reply) {
  // On an error the ID read from the store in start stays in use.
  if (reply.isError) return;
  loggedInUserID = cleanUserName(reply.handle);
  vt::Log::line("Got Oculus logged in user: " + loggedInUserID);
  // Stored without a save of its own: the next save by anyone takes it along.
  vt::Prefs::setString(storedKeys::lastLoggedInUser, loggedInUserID);
}

}  // namespace game
