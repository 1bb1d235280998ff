/*
 * Carries out each request at once but holds its reply in pending_ until sampleInput hands it to
 * the callback in a later frame. The public methods pack their arguments into a work function and
 * go through request, which applies the injected faults. pending_ is sorted by due frame and then
 * by a running number, so replies due in the same frame arrive in request order.
 */
#include "engine/service/OnlineService.h"

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/World.h"
#include "engine/service/LocalService.h"

namespace vt {

OnlineService::OnlineService(World& world) : OnlineService(world, ServiceConfig{}) {}

OnlineService::OnlineService(World& world, ServiceConfig config) : world_(world), config_(std::move(config)) {}

// The other settings keep their defaults, so an empty id passed to initialize still resolves to
// the default application id.
OnlineService::OnlineService(World& world, std::unique_ptr<ServiceBackend> backend, ServiceFaults faults)
    : world_(world), backend_(std::move(backend)) {
  config_.faults = faults;
}

OnlineService::~OnlineService() = default;

// Runs only when a request is really carried out, so lost requests and injected errors do not open
// the service file.
ServiceBackend& OnlineService::backend() {
  if (!backend_) {
    std::string path = config_.databasePath;
    if (path.empty()) {
      const std::string& dir = Paths::dataDir();
      path = dir.empty() ? std::string() : dir + "/service.sqlite";
    }
    backend_ = std::make_unique<LocalService>(path, config_.userHandle, BoardRules::load());
  }
  return *backend_;
}

template <class R>
void OnlineService::request(ServiceRequest kind, std::function<R()> work, ServiceCallback<R> done) {
  const ServiceFaults& f = config_.faults;
  // Returning here drops the callback as well, and pendingReplies does not count the request.
  if (f.loses(kind)) {
    logf("online service: injected fault: the {} request is lost", serviceRequestName(kind));
    return;
  }
  R reply;
  if (f.failsWithError(kind)) {
    reply.isError = true;
    reply.error = "injected error";
    logf("online service: injected fault: error reply to the {} request", serviceRequestName(kind));
  } else {
    // The work is done now and only the answer waits, so getEntries called right after writeEntry
    // in the same frame already sees the new score.
    reply = work();
    if (reply.isError) logf("online service: {} request failed: {}", serviceRequestName(kind), reply.error);
  }
  // The 1 keeps the reply out of the current frame: at frame 100 it is due at 101 with no latency
  // and at 104 with a latency of 3.
  long due = world_.timeState().frameCount + 1 + f.latencyFrames;
  // The running number keeps keys unique; emplace would silently drop a second reply with the same
  // key. The callback is tested because unlockAchievement and writeEntry let callers leave it out.
  pending_.emplace(std::make_pair(due, ++seq_), [done = std::move(done), reply = std::move(reply)] {
    if (done) done(reply);
  });
}

void OnlineService::initialize(const std::string& appId, ServiceCallback<ServiceReply> done) {
  // The id is settled at the time of the call, not when the reply arrives.
  std::string id = appId.empty() ? config_.applicationId : appId;
  request<ServiceReply>(ServiceRequest::Initialize, [this, id] { return backend().initialize(id); }, std::move(done));
}

void OnlineService::getLoggedInUser(ServiceCallback<UserReply> done) {
  request<UserReply>(ServiceRequest::User, [this] { return backend().loggedInUser(); }, std::move(done));
}

void OnlineService::unlockAchievement(const std::string& name, ServiceCallback<ServiceReply> done) {
  request<ServiceReply>(ServiceRequest::Unlock, [this, name] { return backend().unlockAchievement(name); },
                        std::move(done));
}

void OnlineService::getAllAchievementProgress(ServiceCallback<AchievementsReply> done) {
  request<AchievementsReply>(ServiceRequest::Progress, [this] { return backend().achievementProgress(); },
                             std::move(done));
}

void OnlineService::getEntries(const std::string& board, int count, LeaderboardStart start,
                               ServiceCallback<LeaderboardReply> done) {
  request<LeaderboardReply>(ServiceRequest::Entries,
                            [this, board, count, start] { return backend().entries(board, count, start); },
                            std::move(done));
}

void OnlineService::writeEntry(const std::string& board, int64_t score, ServiceCallback<WriteReply> done) {
  request<WriteReply>(ServiceRequest::Write, [this, board, score] { return backend().writeEntry(board, score); },
                      std::move(done));
}

void OnlineService::sampleInput() {
  long now = world_.timeState().frameCount;
  // Replies sent from inside a callback are due in a later frame, so this ends.
  while (!pending_.empty() && pending_.begin()->first.first <= now) {
    // The entry is taken out before the call, so a callback that asks for pendingReplies no longer
    // counts its own reply, and it can make new requests freely.
    auto deliver = std::move(pending_.begin()->second);
    pending_.erase(pending_.begin());
    deliver();
  }
}

}  // namespace vt
