#pragma once
#include <string>
#include <string_view>

namespace game {

/// The platform user's name as the game keys it: only ASCII letters, digits, "_" and "." are kept, in their order.
/// Everything else goes, "-" included, so a user prefix can never run into the "-" that starts a per-user key.
std::string cleanUserName(std::string_view platformName);

}  // namespace game
