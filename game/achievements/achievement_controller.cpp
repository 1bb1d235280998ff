#include "game/achievements/achievement_controller.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/achievements/achievementTable.h"

int achievement_controller::numAchievements = 0;
std::vector<std::string> achievement_controller::ach_oculus_name;
std::vector<std::string> achievement_controller::ach_description;
std::vector<bool> achievement_controller::ach_done;
vt::Ref<vt::Object> achievement_controller::descriptionPanel;
bool achievement_controller::initialised = false;

void achievement_controller::buildTable() {
  if (numAchievements == static_cast<int>(kAchievementTable.size())) return;
  numAchievements = static_cast<int>(kAchievementTable.size());
  ach_oculus_name.clear();
  ach_description.clear();
  for (const AchievementRow& row : kAchievementTable) {
    ach_oculus_name.emplace_back(row.name);
    ach_description.emplace_back(row.description);
  }
  ach_done.assign(kAchievementTable.size(), false);
}

void achievement_controller::init() {
  vt::Log::line("init achievements");
  buildTable();
  initialised = true;
}

bool achievement_controller::setAch(const std::string& name) {
  buildTable();
  bool newlyReached = false;
  for (int i = 0; i < numAchievements; ++i) {
    if (ach_oculus_name[i] != name || ach_done[i]) continue;
    ach_done[i] = true;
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

void achievement_controller::reset() {
  numAchievements = 0;
  ach_oculus_name.clear();
  ach_description.clear();
  ach_done.clear();
  descriptionPanel.reset();
  initialised = false;
}
