#pragma once
// The headset platform's online service as game code reaches it. Replies arrive through the callbacks in a
// later frame, on the game thread.
#include "engine/service/OnlineService.h"

namespace platform {

using vt::AchievementsReply;
using vt::LeaderboardEntry;
using vt::LeaderboardReply;
using vt::LeaderboardStart;
using vt::OnlineService;
using vt::ServiceReply;
using vt::UserReply;
using vt::WriteReply;

/// The current world's online service.
OnlineService& service();
/// The application's platform id (a setting).
const std::string& applicationId();

}  // namespace platform
