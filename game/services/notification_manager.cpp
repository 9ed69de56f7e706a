// Notification channels and the open-app reminder.
#include "services/notification_manager.h"

#include <chrono>

#include "eng/core/log.h"
#include "eng/core/object.h"
#include "eng/core/random.h"
#include "eng/core/time.h"
#include "eng/platform/notification_service.h"
#include "eng/platform/preferences.h"
#include "eng/platform/services.h"

namespace game {
namespace {

// Registers two notification channels and plans one reminder on each. Start registers the channels
// first and then plans the open-app reminder, which is sent on one of them; SendNotiSpin is a
// separate entry point for the other. Both planners stop early when there is no service or no text
// to choose from. The open-app id is kept in the settings store across runs, while the spin id
// lives only in this object.
NotificationManager*& TheNotificationManager() {
  static NotificationManager* instance = nullptr;
  return instance;
}

// The list must not be empty, which both planners check first. The size itself is passed as the
// upper bound, so Range has to leave that bound out.
const std::string& Pick(const std::vector<std::string>& list) {
  return list[static_cast<size_t>(eng::Random::Global().Range(0, static_cast<int>(list.size())))];
}

}  // namespace

NotificationManager* NotificationManager::Instance() {
  return TheNotificationManager();
}

void NotificationManager::Awake() {
  if (TheNotificationManager() != nullptr && TheNotificationManager() != this) {
    eng::Destroy(gameObject());
    return;
  }
  TheNotificationManager() = this;
}

void NotificationManager::OnDestroy() {
  if (TheNotificationManager() == this) TheNotificationManager() = nullptr;
}

void NotificationManager::Start() {
  // An object that lost the slot in Awake must not plan reminders of its own.
  if (TheNotificationManager() != this) return;
  InitNotiChanel();
  SendNotiOpenApp();
}

void NotificationManager::InitNotiChanel() {
  eng::NotificationService* service = eng::Services::Notifications();
  if (service == nullptr) return;
  service->RegisterChannel({std::string(kChannelLucky), "Spin Channel", eng::NotificationImportance::Default,
                            "Spin notifications"});
  service->RegisterChannel({std::string(kChannelOpenApp), "Open App Channel",
                            eng::NotificationImportance::Default, "Open App notifications"});
}

void NotificationManager::SendNotiOpenApp() {
  eng::NotificationService* service = eng::Services::Notifications();
  if (service == nullptr) return;
  const auto it = data.DictDataNoti.find(TypeNoti::Open_App);
  if (it == data.DictDataNoti.end() || it->second.ListTitles.empty() || it->second.ListContents.empty()) {
    eng::Log::Warning("NotificationManager::SendNotiOpenApp: no open-app texts; reminder skipped");
    return;
  }
  eng::KeyValueStore& store = eng::Preferences::Store();
  // The stored id is read only when this object has none, which is how a new run finds the
  // reminder planned by an earlier one.
  if (identifierOpenApp == 0) identifierOpenApp = store.GetInt(kOpenAppIdKey, 0);

  eng::Notification notification;
  notification.title = Pick(it->second.ListTitles);
  notification.text = Pick(it->second.ListContents);
  notification.smallIcon = std::string(kSmallIcon);
  notification.largeIcon = std::string(kLargeIcon);
  // Each start moves a pending reminder on: opening the game at 18:00 today puts it at 18:00
  // tomorrow.
  notification.fireTime = eng::WallClock::Now() + std::chrono::hours(24);

  const std::string channel(kChannelOpenApp);
  switch (service->Status(identifierOpenApp)) {
    case eng::NotificationStatus::Scheduled:
      service->Update(identifierOpenApp, notification, channel);
      break;
    case eng::NotificationStatus::Delivered:
      service->Cancel(identifierOpenApp);
      // Zero is what gets stored below, so the delivered reminder's id is not looked up again.
      identifierOpenApp = 0;
      break;
    case eng::NotificationStatus::Unknown:
      identifierOpenApp = service->Send(notification, channel);
      break;
    case eng::NotificationStatus::Unavailable:
      // Returns instead of breaking, so the stored id and the channel's other reminders stay
      // untouched.
      return;
  }
  (void)store.SetInt(kOpenAppIdKey, identifierOpenApp);  // the store logs its own failures
  // Runs after the switch because it compares against the final id; with the old one it would
  // cancel a reminder just sent.
  for (int id : service->ScheduledOnChannel(channel)) {
    if (id != identifierOpenApp) service->Cancel(id);
  }
}

void NotificationManager::SendNotiSpin(double seconds) {
  eng::NotificationService* service = eng::Services::Notifications();
  if (service == nullptr) return;
  const auto it = data.DictDataNoti.find(TypeNoti::Spin);
  if (it == data.DictDataNoti.end() || it->second.ListTitles.empty() || it->second.ListContents.empty()) {
    eng::Log::Warning("NotificationManager::SendNotiSpin: no spin texts; reminder skipped");
    return;
  }
  eng::Notification notification;
  notification.title = Pick(it->second.ListTitles);
  notification.text = Pick(it->second.ListContents);
  notification.smallIcon = std::string(kSmallIcon);
  notification.largeIcon = std::string(kLargeIcon);
  // The cast turns fractional seconds into the clock's own tick, which the time point needs: 90.5
  // fires 1 minute 30.5 seconds from now.
  notification.fireTime =
      eng::WallClock::Now() +
      std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(seconds));
  // Only a reminder still waiting is cancelled; one already delivered is left alone.
  if (identifierSpin != 0 && service->Status(identifierSpin) == eng::NotificationStatus::Scheduled)
    service->Cancel(identifierSpin);
  identifierSpin = service->Send(notification, std::string(kChannelLucky));
}

}  // namespace game
