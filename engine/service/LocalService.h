#pragma once
// The online service kept on this machine: users, achievements and leaderboards in a SQLite file of the
// data folder (separate from the store). One user is signed in per instance.
#include <memory>
#include <string>

#include "engine/service/BoardRules.h"
#include "engine/service/ServiceBackend.h"

namespace vt {

class SqliteDb;

class LocalService : public ServiceBackend {
 public:
  /// Opens or creates the service file at `path` for the user with display handle `handle`
  /// (empty: the operating-system account). A damaged file is moved aside (logged) and started afresh.
  LocalService(const std::string& path, std::string handle, BoardRules rules);
  ~LocalService() override;

  ServiceReply initialize(const std::string& appId) override;
  UserReply loggedInUser() override;
  ServiceReply unlockAchievement(const std::string& name) override;
  AchievementsReply achievementProgress() override;
  LeaderboardReply entries(const std::string& board, int count, LeaderboardStart start) override;
  WriteReply writeEntry(const std::string& board, int64_t score) override;

  /// The display handle of the signed-in user.
  const std::string& handle() const { return handle_; }
  /// Largest entry count one leaderboard request returns.
  static constexpr int kMaxEntries = 100;
  /// Name of the operating-system account running the game ("player" when it cannot be told).
  static std::string osAccountName();

 private:
  /// Finds or creates the signed-in user's row; 0 when the file is unusable.
  int64_t userId();
  template <class R>
  bool usable(R& reply);

  std::unique_ptr<SqliteDb> db_;
  std::string path_;
  std::string handle_;
  BoardRules rules_;
  int64_t userId_ = 0;
};

}  // namespace vt
