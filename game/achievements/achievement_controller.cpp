/*
 * Keeps the goal table and its reached flags in static vectors that share one index, and carries
 * reached goals between memory, the store, the platform and the cabinet. buildTable fills the
 * vectors on first need; init then merges in the stored goals, and the platform's reply merges in
 * more through oculusGetAchievementCallBack. Merging sets flags and never clears them, so a goal
 * missing from one source stays reached if another has it. During play setAch records a goal,
 * while frameOver and frameOut drive the description panel.
 */
#include "game/achievements/achievement_controller.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Texture.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Pictures.h"
#include "engine/ui/Text.h"
#include "game/achievements/achievementTable.h"
#include "game/core/dataStore.h"
#include "game/core/storedKeys.h"
#include "game/core/storedValue.h"
#include "game/platform/Service.h"

namespace game {

int achievement_controller::numAchievements = 0;
std::vector<std::string> achievement_controller::ach_oculus_name;
std::vector<std::string> achievement_controller::ach_description;
std::vector<achievement_controller::Picture> achievement_controller::ach_image;
std::vector<bool> achievement_controller::ach_done;
achievement_controller::Picture achievement_controller::blankAwardSprite;
vt::Ref<vt::Object> achievement_controller::descriptionPanel;
bool achievement_controller::initialised = false;
vt::Ref<dataStore> achievement_controller::ds;

namespace {

achievement_controller::Picture loadBadge(std::string_view badge) {
  return vt::ui::Pictures::get(std::string(kBadgeFolder), std::string(badge));
}

}  // namespace

// The table is there from its first use on, so a level started on its own (no opening screen before it) still
// reaches and announces goals; init later adds what the store and the platform hold.
void achievement_controller::buildTable() {
  // The count doubles as the built mark: without this return, each later call would refill
  // ach_done with false and lose the goals reached so far.
  if (numAchievements == static_cast<int>(kAchievementTable.size())) return;
  numAchievements = static_cast<int>(kAchievementTable.size());
  blankAwardSprite = loadBadge(kBlankBadge);
  ach_oculus_name.clear();
  ach_description.clear();
  ach_image.clear();
  for (const AchievementRow& row : kAchievementTable) {
    ach_oculus_name.emplace_back(row.name);
    ach_description.emplace_back(row.description);
    ach_image.push_back(loadBadge(row.badge));
  }
  ach_done.assign(kAchievementTable.size(), false);
}

std::string achievement_controller::storeKey(const std::string& name) {
  // Looked up on first need and then kept; with no dataStore to ask, the key is made for an empty
  // user ID. loggedInUserID is read at each call, so keys change with the user once the platform's
  // reply arrives.
  if (!ds)
    if (vt::Object* sfx = vt::World::current().find("SFX")) ds = sfx->getComponent<dataStore>();
  return storedKeys::achievement(ds ? ds->loggedInUserID : std::string(), name);
}

void achievement_controller::init() {
  vt::Log::line("init achievements");
  buildTable();
  // Makes storeKey look the dataStore up again in the current world; this has to come before the
  // loop, which builds its keys from it.
  ds.reset();
  for (int i = 0; i < numAchievements; ++i) {
    const std::string key = storeKey(ach_oculus_name[i]);
    // Just an integer 1 counts as reached. A goal skipped here keeps its flag, so one reached
    // earlier in this run stays reached.
    if (!storedAs(key, vt::StoreKind::Int) || vt::Prefs::getInt(key) != 1) continue;
    ach_done[i] = true;
    platform::service().unlockAchievement(ach_oculus_name[i]);
  }
  platform::service().getAllAchievementProgress(&achievement_controller::oculusGetAchievementCallBack);
  // Shows the stored goals without waiting for the platform. A good reply fills the cabinet again;
  // after a failed one this fill stands.
  populateCabinet();
  if (descriptionPanel) descriptionPanel->setActive(false);
  initialised = true;
}

void achievement_controller::oculusGetAchievementCallBack(const vt::AchievementsReply& reply) {
  if (reply.isError) {
    vt::logf("achievement progress from the platform failed: {}", reply.error);
    return;
  }
  buildTable();
  for (const std::string& name : reply.unlocked) {
    bool known = false;
    for (int i = 0; i < numAchievements; ++i) {
      if (ach_oculus_name[i] != name) continue;
      known = true;
      ach_done[i] = true;
      // Stored under the current user's key, so a later init finds the goal even when the platform
      // does not answer. One save after the loop covers the whole list.
      vt::Prefs::setInt(storeKey(name), 1);
    }
    if (!known) vt::logf("platform reports achievement \"{}\", which the game does not have", name);
  }
  vt::Prefs::save();
  populateCabinet();
}

bool achievement_controller::setAch(const std::string& name) {
  buildTable();
  bool newlyReached = false;
  for (int i = 0; i < numAchievements; ++i) {
    // A goal already reached is passed over, so a repeated call writes nothing, sends nothing and
    // returns false, as an unknown name does. A caller can use the result to announce a goal once.
    if (ach_oculus_name[i] != name || ach_done[i]) continue;
    ach_done[i] = true;
    vt::Prefs::setInt(storeKey(name), 1);
    platform::service().unlockAchievement(name);
    newlyReached = true;
  }
  return newlyReached;
}

bool achievement_controller::checkIfAchieved(const std::string& name) {
  buildTable();
  for (int i = 0; i < numAchievements; ++i)
    if (ach_oculus_name[i] == name && ach_done[i]) return true;
  return false;
}

std::string achievement_controller::serveDescription(const std::string& name) {
  buildTable();
  for (int i = 0; i < numAchievements; ++i)
    if (ach_oculus_name[i] == name) return ach_description[i];
  return "";
}

achievement_controller::Picture achievement_controller::serveIcon(const std::string& name) {
  buildTable();
  for (int i = 0; i < numAchievements; ++i)
    if (ach_oculus_name[i] == name) return ach_image[i];
  return blankAwardSprite;
}

int achievement_controller::frameNumber(const vt::Object& frame) {
  const std::string& n = frame.name();
  size_t dash = n.find('-');
  if (dash == std::string::npos) return 0;
  size_t end = n.find('-', dash + 1);
  // For "frame-12-b" the dashes are at 5 and 8, so 8 - 5 - 1 = 2 characters, "12", are parsed.
  // Without a second dash the span runs to the end of the name.
  std::string_view digits(n.data() + dash + 1, (end == std::string::npos ? n.size() : end) - dash - 1);
  int k = 0;
  auto [rest, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), k);
  // The whole span must be a number in the table: "frame-7b" stops at the b, "frame-" has no
  // digits and "frame-18" is past 17, so each gives 0. Callers run buildTable first, since with
  // numAchievements still 0 every number would be refused.
  if (ec != std::errc() || rest != digits.data() + digits.size() || k < 1 || k > numAchievements) return 0;
  return k;
}

void achievement_controller::populateCabinet() {
  buildTable();
  for (vt::Object* frame : vt::World::current().findAllWithTag("achievementFrame")) {
    int k = frameNumber(*frame);
    vt::Object* holder = frame->child(0);
    vt::Object* badge = holder ? holder->child(0) : nullptr;
    vt::Object* lit = frame->child(1);
    vt::Object* dark = frame->child(2) ? frame->child(2)->child(0) : nullptr;
    if (k == 0 || !badge || !lit || !dark) {
      vt::logf("achievement frame \"{}\" is not a cabinet frame: it needs \"-\" and a table number 1 to {} in its "
               "name, a badge at child 0/0, a lit look at child 1 and a dark look at child 2/0",
               frame->name(), numAchievements);
      continue;
    }
    // Frame numbers start at 1 and the vectors at 0, so frame 17 takes entry 16. The k == 0 check
    // above keeps the index from going below 0.
    if (auto* image = badge->getComponent<vt::ui::Image>()) image->setPicture(ach_image[k - 1]);
    const bool reached = ach_done[k - 1];
    holder->setActive(reached);
    lit->setActive(reached);
    dark->setActive(!reached);
  }
}

void achievement_controller::frameOver(vt::Object* frame) {
  if (!frame || !descriptionPanel) return;
  buildTable();
  int k = frameNumber(*frame);
  if (k == 0) {
    vt::logf("achievement frame \"{}\" has no table number 1 to {} after its \"-\"", frame->name(), numAchievements);
    return;
  }
  descriptionPanel->setActive(true);
  if (vt::Object* icon = descriptionPanel->child(1))
    if (auto* image = icon->getComponent<vt::ui::Image>()) image->setPicture(ach_image[k - 1]);
  if (vt::Object* label = descriptionPanel->child(2))
    if (auto* text = label->getComponent<vt::ui::Text>()) text->setText(ach_description[k - 1]);
}

// The frame is ignored because all frames share one panel.
void achievement_controller::frameOut(vt::Object*) {
  if (descriptionPanel) descriptionPanel->setActive(false);
}

void achievement_controller::reset() {
  // Zero is what lets the next buildTable run in full. Stored goals are not erased, so a later
  // init for the same user brings them back.
  numAchievements = 0;
  ach_oculus_name.clear();
  ach_description.clear();
  ach_image.clear();
  ach_done.clear();
  blankAwardSprite.reset();
  descriptionPanel.reset();
  initialised = false;
  ds.reset();
}

}  // namespace game
