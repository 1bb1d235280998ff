#pragma once
// The headset platform's online service as the game uses it: every request answers through a callback on the
// game thread, in a later frame (never inside the call). Faults can be injected: latency, error replies and
// lost requests.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/System.h"
#include "engine/service/ServiceBackend.h"
#include "engine/service/ServiceFaults.h"
#include "engine/service/ServiceTypes.h"

namespace vt {

class World;

struct ServiceConfig {
  /// The service's file; empty: "service.sqlite" in the data folder.
  std::string databasePath;
  /// Display handle of the signed-in user; empty: the operating-system account.
  std::string userHandle;
  /// The application's platform id, a setting.
  std::string applicationId = "voidtrek-local";
  ServiceFaults faults;
};

template <class R>
using ServiceCallback = std::function<void(const R&)>;

class OnlineService : public System {
 public:
  /// With the default settings; the local service opens on first use.
  explicit OnlineService(World& world);
  OnlineService(World& world, ServiceConfig config);
  /// Over another backend (tests).
  OnlineService(World& world, std::unique_ptr<ServiceBackend> backend, ServiceFaults faults = {});
  ~OnlineService() override;

  /// Starts the service for an application id (empty: the one from the settings).
  void initialize(const std::string& appId, ServiceCallback<ServiceReply> done);
  /// The signed-in user: stable id and display handle.
  void getLoggedInUser(ServiceCallback<UserReply> done);
  /// Unlocks an achievement by name.
  void unlockAchievement(const std::string& name, ServiceCallback<ServiceReply> done = {});
  /// The names of every unlocked achievement.
  void getAllAchievementProgress(ServiceCallback<AchievementsReply> done);
  /// Up to `count` entries of a board in rank order, from the top or centred on the signed-in user.
  void getEntries(const std::string& board, int count, LeaderboardStart start, ServiceCallback<LeaderboardReply> done);
  /// Offers a score; the board keeps each user's best.
  void writeEntry(const std::string& board, int64_t score, ServiceCallback<WriteReply> done = {});

  /// The application id from the settings.
  const std::string& applicationId() const { return config_.applicationId; }
  /// The injected faults in force.
  const ServiceFaults& faults() const { return config_.faults; }
  /// Changes the injected faults for the requests that follow.
  void setFaults(const ServiceFaults& f) { config_.faults = f; }
  /// Replies still on their way.
  size_t pendingReplies() const { return pending_.size(); }

  /// Delivers the replies that are due, in request order.
  void sampleInput() override;

 private:
  ServiceBackend& backend();
  template <class R>
  void request(ServiceRequest kind, std::function<R()> work, ServiceCallback<R> done);

  World& world_;
  ServiceConfig config_;
  std::unique_ptr<ServiceBackend> backend_;
  std::map<std::pair<long, uint64_t>, std::function<void()>> pending_;
  uint64_t seq_ = 0;
};

}  // namespace vt
