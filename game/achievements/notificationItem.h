#pragma once
#include <string>

/// One queued message: its text, when it was queued (then when it went up, seconds of game time), its icon.
struct notificationItem {
  notificationItem(std::string t, float queuedAt) : text(std::move(t)), time(queuedAt) {}
  std::string text;
  float time;
};

