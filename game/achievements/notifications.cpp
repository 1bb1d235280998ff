#include "game/achievements/notifications.h"

#include <type_traits>

#include "engine/automation/Json.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/achievements/achievement_controller.h"

namespace game {
namespace {

// Characters, not bytes: a message's time on screen should not grow with its encoding.
size_t characterCount(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace

notifications::notifications() {
  defineOperation("showNotification", &notifications::showNotification);
  defineOperation("nextNotification", &notifications::nextNotification);
}

void notifications::awake() {
  // A panel first woken by its own first message stays up.
  if (!engineRunning) object()->setActive(false);
}

void notifications::onDisable() {
  // The panel went (a scene change, a parent switched off, or our own hiding between two messages): its timers go
  // with it. A message cut short stays at the head of the queue and comes back with the next one added; without
  // going idle here the queue would wait for a timer that no longer exists.
  cancelAll();
  engineRunning = false;
}

void notifications::describe(vt::JsonLine& j) const {
  j.add("engineRunning", engineRunning).add("queued", static_cast<int>(notificationsList.size()));
}

void notifications::remapReferences(const std::function<vt::Object*(vt::Object*)>& map) {
  auto remap = [&](auto& ref) {
    using T = std::remove_pointer_t<decltype(ref.get())>;
    if (auto* c = ref.get()) {
      vt::Object* copy = map(c->object());
      ref = copy ? copy->template getComponent<T>() : nullptr;
    }
  };
  remap(notificationText);
  remap(notificationIcon);
}

float notifications::displayTime(const std::string& text) const {
  return minNotifTime + notifTimePerChar * static_cast<float>(characterCount(text));
}

void notifications::addAchievementNotification(const std::string& name) {
  queue(notificationItem("Goal Achieved! " + achievement_controller::serveDescription(name),
                         achievement_controller::serveIcon(name), vt::Time::time()));
}

void notifications::addGeneralNotifcation(const std::string& text) {
  queue(notificationItem(text, generalNotificationIcon, vt::Time::time()));
}

void notifications::queue(notificationItem item) {
  notificationsList.push_back(std::move(item));
  if (!engineRunning) showNotification();
}

void notifications::showNotification() {
  if (notificationsList.empty()) {
    engineRunning = false;
    object()->setActive(false);
    return;
  }
  engineRunning = true;
  notificationItem& item = notificationsList.front();
  item.time = vt::Time::time();
  vt::ui::setText(notificationText, item.text);
  if (vt::ui::Image* icon = notificationIcon.get()) icon->setPicture(item.icon);
  object()->setActive(true);
  call("nextNotification", displayTime(item.text));
}

void notifications::nextNotification() {
  if (!notificationsList.empty()) notificationsList.pop_front();
  object()->setActive(false);  // cancels what is pending
  engineRunning = !notificationsList.empty();
  if (!engineRunning) return;
  call("showNotification", timeBetweenNotifications);
}

}  // namespace game
