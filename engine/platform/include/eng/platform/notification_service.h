// The local-notification interface: channels, and notifications scheduled, updated and cancelled by id.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "eng/core/time.h"

namespace eng {

enum class NotificationImportance { None, Low, Default, High };

struct NotificationChannel {
  std::string id;
  std::string name;
  NotificationImportance importance = NotificationImportance::Default;
  std::string description;
};

/// What a notification shows and when.
struct Notification {
  std::string title;
  std::string text;
  std::string smallIcon;  ///< icon resource name
  WallClock::TimePoint fireTime{};
  std::string largeIcon;  ///< icon resource name
};

/// State of a notification id. `Unknown` is "no such notification" (never sent, or cancelled).
enum class NotificationStatus { Unknown, Scheduled, Delivered, Unavailable };

/// Notifications that fire at a wall-clock time, identified by positive ids that stay valid across
/// runs. Main thread only.
class NotificationService {
 public:
  virtual ~NotificationService() = default;
  /// Registers (or updates) a channel; false when the service is unavailable or the id is empty.
  virtual bool RegisterChannel(const NotificationChannel& channel) = 0;
  /// Schedules a notification on a registered channel; its id (> 0), or 0 when it cannot be sent.
  virtual int Send(const Notification& notification, std::string_view channelId) = 0;
  /// Replaces the content, time and channel of an existing notification; false for an unknown id.
  virtual bool Update(int id, const Notification& notification, std::string_view channelId) = 0;
  /// Removes a notification (pending or delivered); false for an unknown id.
  virtual bool Cancel(int id) = 0;
  /// Scheduled until its fire time passes on the wall clock, then Delivered; Unavailable whenever
  /// the service is.
  virtual NotificationStatus Status(int id) const = 0;
  /// Ids of the notifications of a channel still to fire, oldest first.
  virtual std::vector<int> ScheduledOnChannel(std::string_view channelId) const = 0;
};

}  // namespace eng
