#pragma once
#include <memory>
#include <string>

namespace vt {
class Texture;
}

namespace game {

/// One queued message: its text, its icon, and when it was queued (then when it went up), seconds of game time.
struct notificationItem {
  notificationItem(std::string t, std::shared_ptr<vt::Texture> i, float queuedAt)
      : text(std::move(t)), time(queuedAt), icon(std::move(i)) {}
  std::string text;
  float time;
  std::shared_ptr<vt::Texture> icon;
};

}  // namespace game
