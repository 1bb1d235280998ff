#pragma once
// The seventeen goals of the game. One table for the whole program, built once and kept across scene loads; each
// goal is also recorded per user in the store and on the platform's achievement service, and the opening screen
// shows them in a trophy cabinet.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace vt {
class Object;
class Texture;
struct AchievementsReply;
}  // namespace vt

namespace game {

class dataStore;

class achievement_controller {
 public:
  using Picture = std::shared_ptr<vt::Texture>;

  static int numAchievements;
  static std::vector<std::string> ach_oculus_name;  // platform names, by table index
  static std::vector<std::string> ach_description;
  static std::vector<Picture> ach_image;
  static std::vector<bool> ach_done;
  static Picture blankAwardSprite;              // the badge for a name not in the table
  static vt::Ref<vt::Object> descriptionPanel;  // the cabinet's description panel, given by the opening screen
  static bool initialised;
  static vt::Ref<dataStore> ds;  // for the user the goals are stored under

  /// Builds the table, takes the goals stored for this user, re-sends them to the platform, asks the platform
  /// for all progress and fills the cabinet.
  static void init();
  /// Shows every cabinet frame ("achievementFrame") lit or dark as its goal is reached or not.
  static void populateCabinet();
  /// Marks a goal reached, stores it (saved by the next save) and unlocks it on the platform; true only when it
  /// was not reached before.
  static bool setAch(const std::string& name);
  /// True when the goal is reached (false for a name not in the table).
  static bool checkIfAchieved(const std::string& name);
  /// The goal's description, or empty text for a name not in the table.
  static std::string serveDescription(const std::string& name);
  /// The goal's badge, or the blank badge for a name not in the table.
  static Picture serveIcon(const std::string& name);
  /// The pointer is on a cabinet frame: its badge and description go up on the description panel.
  static void frameOver(vt::Object* frame);
  /// The pointer left a cabinet frame.
  static void frameOut(vt::Object* frame);
  /// The platform's answer to the all-progress request: every goal it lists is reached and stored.
  static void oculusGetAchievementCallBack(const vt::AchievementsReply& reply);

  /// Store key of a goal for the current user.
  static std::string storeKey(const std::string& name);
  /// Table number (1-based) a cabinet frame is named with, or 0 when its name holds none in the table.
  static int frameNumber(const vt::Object& frame);
  /// Forgets the table and every reached goal, as at program start (a new world in tests).
  static void reset();

 private:
  static void buildTable();
};

}  // namespace game
