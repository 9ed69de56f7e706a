// The local-notification stand-in: channels and a schedule kept in the data folder across runs.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "eng/platform/data_folder.h"
#include "eng/platform/notification_service.h"

namespace eng {

/// The schedule lives in `notifications.json` (rewritten atomically on every change), so ids, content
/// and statuses survive restarts. A notification is Delivered once its fire time has passed on the
/// wall clock (it stays listed, as on a phone's shade, until cancelled; delivered ones older than 30
/// days are dropped when the file is read). Ids grow from 1 and are never reused. When made
/// unavailable, every call fails and `Status` answers Unavailable. Main thread only.
class LocalNotifications final : public NotificationService {
 public:
  static constexpr std::string_view kFileName = "notifications.json";

  LocalNotifications(const DataFolder& folder, bool available);

  bool RegisterChannel(const NotificationChannel& channel) override;
  int Send(const Notification& notification, std::string_view channelId) override;
  bool Update(int id, const Notification& notification, std::string_view channelId) override;
  bool Cancel(int id) override;
  NotificationStatus Status(int id) const override;
  std::vector<int> ScheduledOnChannel(std::string_view channelId) const override;

  bool Available() const { return available_; }
  /// The channel registered under `id`, or null.
  const NotificationChannel* Channel(std::string_view id) const;
  /// The notification of `id`, or null.
  const Notification* Find(int id) const;

 private:
  struct Entry {
    Notification notification;
    std::string channelId;
  };
  void Load();
  void Save() const;

  std::filesystem::path file_;
  bool available_ = true;
  int nextId_ = 1;
  std::map<std::string, NotificationChannel, std::less<>> channels_;
  std::map<int, Entry> entries_;
};

}  // namespace eng
