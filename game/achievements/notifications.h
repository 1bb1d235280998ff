#pragma once
// The small message panel of a level: goal-achieved and general messages, queued and shown one at a time, each up
// for a time that grows with its length, with a pause between two.
#include <deque>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/achievements/notificationItem.h"

namespace vt::ui {
class Image;
class Text;
}  // namespace vt::ui

namespace game {

class notifications : public vt::Component {
 public:
  notifications();

  vt::Ref<vt::ui::Text> notificationText;                // message text on the panel
  vt::Ref<vt::ui::Image> notificationIcon;               // icon on the panel
  std::shared_ptr<vt::Texture> generalNotificationIcon;  // icon of the general messages
  std::deque<notificationItem> notificationsList;        // the first item is the one shown
  bool engineRunning = false;                            // a message is up, or the pause after one runs
  float minNotifTime = 3;                                // seconds every message stays up
  float notifTimePerChar = 0.06f;                        // extra seconds per character of the message
  float timeBetweenNotifications = 2;                    // seconds of pause between two messages

  /// Queues "Goal Achieved! " and the goal's description, with its badge.
  void addAchievementNotification(const std::string& name);
  /// Queues a message from a level with the general icon.
  void addGeneralNotifcation(const std::string& text);
  /// Puts the first queued message up, or goes idle when there is none.
  void showNotification();
  /// Takes the shown message down and starts the pause before the next one.
  void nextNotification();

  /// Seconds a message stays up.
  float displayTime(const std::string& text) const;

  void awake() override;
  void onDisable() override;
  void describe(vt::JsonLine& j) const override;
  void remapReferences(const std::function<vt::Object*(vt::Object*)>& map) override;

 private:
  void queue(notificationItem item);
};

}  // namespace game
