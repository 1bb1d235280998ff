#pragma once
// The seventeen goals of the game. One table for the whole program, built once and kept across scene loads; each
// goal is also recorded per user in the store and on the platform's achievement service, and the opening screen
// shows them in a trophy cabinet.
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace vt {
class Object;
}

class achievement_controller {
 public:
  static int numAchievements;
  static std::vector<std::string> ach_oculus_name;  // platform names, by table index
  static std::vector<std::string> ach_description;
  static std::vector<bool> ach_done;
  static vt::Ref<vt::Object> descriptionPanel;  // the cabinet's description panel, given by the opening screen
  static bool initialised;

  /// Builds the table, takes the goals stored for this user, re-sends them to the platform, asks the platform
  /// for all progress and fills the cabinet.
  static void init();
  /// Marks a goal reached and unlocks it on the platform; true only when it was not reached before.
  static bool setAch(const std::string& name);
  /// True when the goal is reached (false for a name not in the table).
  static bool checkIfAchieved(const std::string& name);
  /// The goal's description, or empty text for a name not in the table.
  static std::string serveDescription(const std::string& name);

  /// Forgets the table and every reached goal, as at program start (a new world in tests).
  static void reset();

 private:
  static void buildTable();
};
