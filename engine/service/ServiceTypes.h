#pragma once
// Requests and replies of the online service (signed-in user, achievements, leaderboards).
#include <cstdint>
#include <string>
#include <vector>

namespace vt {

/// A reply that carries only success or an error.
struct ServiceReply {
  bool isError = false;
  std::string error;
};

struct UserReply : ServiceReply {
  /// Stable id of the signed-in user.
  std::string id;
  /// Display handle.
  std::string handle;
};

struct AchievementsReply : ServiceReply {
  /// Names of the user's unlocked achievements, in unlock order.
  std::vector<std::string> unlocked;
};

struct LeaderboardEntry {
  /// 1 for the best entry of the board.
  int rank = 0;
  int64_t score = 0;
  std::string userId;
  std::string handle;
};

struct LeaderboardReply : ServiceReply {
  /// False when the query was centred on a user who has no entry on the board.
  bool hasList = false;
  /// Entries in rank order.
  std::vector<LeaderboardEntry> entries;
};

struct WriteReply : ServiceReply {
  /// True when the score became the user's new best on the board.
  bool updated = false;
};

enum class LeaderboardStart { FromTop, CentredOnUser };

}  // namespace vt
