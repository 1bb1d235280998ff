#pragma once
// The service itself, answering at once; OnlineService makes its answers asynchronous.
#include <string>

#include "engine/service/ServiceTypes.h"

namespace vt {

class ServiceBackend {
 public:
  virtual ~ServiceBackend() = default;
  /// Starts the service for an application id.
  virtual ServiceReply initialize(const std::string& appId) = 0;
  /// The signed-in user.
  virtual UserReply loggedInUser() = 0;
  /// Unlocks an achievement for the signed-in user.
  virtual ServiceReply unlockAchievement(const std::string& name) = 0;
  /// Every achievement the signed-in user has unlocked.
  virtual AchievementsReply achievementProgress() = 0;
  /// Up to `count` entries of a board, from the top or centred on the signed-in user.
  virtual LeaderboardReply entries(const std::string& board, int count, LeaderboardStart start) = 0;
  /// Offers a score of the signed-in user; the board keeps the user's best.
  virtual WriteReply writeEntry(const std::string& board, int64_t score) = 0;
};

}  // namespace vt
