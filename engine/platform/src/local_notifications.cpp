// The local-notification stand-in's schedule file.
#include "eng/platform/local_notifications.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "eng/core/log.h"
#include "json_fields.h"
#include "log_text.h"
#include "service_files.h"

namespace eng {
namespace {

using Json = nlohmann::json;

using detail::TextField;

}  // namespace

// Keeps channels and notifications in memory and mirrors them to one JSON file under the data
// folder. The constructor loads that file once; from then on lookups read memory, and each
// accepted change rewrites the whole file through Save. A channel must be registered before Send
// or Update will take its id. Nothing is displayed here: a notification's status is worked out on
// demand by comparing its fire time with the wall clock. With available_ false, changes and status
// calls are refused, though the file is still loaded.
LocalNotifications::LocalNotifications(const DataFolder& folder, bool available)
    : file_(folder.Root() / std::string(kFileName)), available_(available) {
  Load();
}

void LocalNotifications::Load() {
  const auto stored =
      detail::ReadStoredObject(file_, "notification schedule",
                               "LocalNotifications: the stored schedule is unreadable; starting empty");
  if (!stored) return;
  const Json& j = *stored;
  int dropped = 0;
  const auto list = [&](const char* name) -> const Json* {
    auto it = j.find(name);
    if (it == j.end()) return nullptr;
    if (it->is_array()) return &*it;
    ++dropped;
    return nullptr;
  };
  nextId_ = std::max(1, IntMember(j, "nextId", 1));
  if (const Json* channels = list("channels")) {
    for (const Json& c : *channels) {
      if (!c.is_object() || TextField(c, "id").empty()) {
        ++dropped;
        continue;
      }
      NotificationChannel channel;
      channel.id = TextField(c, "id");
      channel.name = TextField(c, "name");
      channel.description = TextField(c, "description");
      channel.importance =
          static_cast<NotificationImportance>(std::clamp(IntMember(c, "importance", 2), 0, 3));
      channels_[channel.id] = std::move(channel);
    }
  }
  const WallClock::TimePoint dropBefore = WallClock::Now() - std::chrono::hours(24 * 30);
  if (const Json* notifications = list("notifications")) {
    for (const Json& n : *notifications) {
      const int id = n.is_object() ? IntMember(n, "id", 0) : 0;
      const auto fire = n.is_object() ? detail::ParseUtc(TextField(n, "fireTime")) : std::nullopt;
      if (id <= 0 || !fire) {
        ++dropped;
        continue;
      }
      if (*fire < dropBefore) continue;
      Entry e;
      e.channelId = TextField(n, "channel");
      e.notification.title = TextField(n, "title");
      e.notification.text = TextField(n, "text");
      e.notification.smallIcon = TextField(n, "smallIcon");
      e.notification.largeIcon = TextField(n, "largeIcon");
      e.notification.fireTime = *fire;
      entries_[id] = std::move(e);
      nextId_ = std::max(nextId_, id + 1);
    }
  }
  if (dropped > 0) {
    Log::Warning("LocalNotifications: {} unreadable part(s) of the stored schedule dropped", dropped);
  }
}

void LocalNotifications::Save() const {
  Json channels = Json::array();
  for (const auto& [id, c] : channels_) {
    channels.push_back({{"id", c.id},
                        {"name", c.name},
                        {"importance", static_cast<int>(c.importance)},
                        {"description", c.description}});
  }
  Json list = Json::array();
  for (const auto& [id, e] : entries_) {
    list.push_back({{"id", id},
                    {"channel", e.channelId},
                    {"title", e.notification.title},
                    {"text", e.notification.text},
                    {"smallIcon", e.notification.smallIcon},
                    {"largeIcon", e.notification.largeIcon},
                    {"fireTime", detail::FormatUtc(e.notification.fireTime)}});
  }
  const Json j = {{"nextId", nextId_}, {"channels", std::move(channels)}, {"notifications", std::move(list)}};
  // With the replace handler, invalid UTF-8 becomes the replacement character; the default handler
  // would throw from dump. A failed write is only logged, so the callers still report success with
  // the change held in memory.
  if (!detail::WriteFileAtomically(file_, j.dump(1, ' ', false, Json::error_handler_t::replace))) {
    Log::Error("LocalNotifications: cannot write the schedule to {}", file_.string());
  }
}

bool LocalNotifications::RegisterChannel(const NotificationChannel& channel) {
  if (!available_) return false;
  if (channel.id.empty()) {
    Log::Warning("LocalNotifications::RegisterChannel: empty channel id");
    return false;
  }
  channels_[channel.id] = channel;
  Save();
  return true;
}

int LocalNotifications::Send(const Notification& notification, std::string_view channelId) {
  if (!available_) return 0;
  if (!channels_.contains(channelId)) {
    Log::Warning("LocalNotifications::Send: channel {} is not registered", detail::LogQuoted(channelId));
    return 0;
  }
  const int id = nextId_++;
  entries_[id] = Entry{notification, std::string(channelId)};
  Save();
  return id;
}

bool LocalNotifications::Update(int id, const Notification& notification, std::string_view channelId) {
  if (!available_) return false;
  auto it = entries_.find(id);
  if (it == entries_.end() || !channels_.contains(channelId)) return false;
  // Replaces the whole entry under the same id, so a later fire time turns a delivered
  // notification back into a scheduled one.
  it->second = Entry{notification, std::string(channelId)};
  Save();
  return true;
}

// Also succeeds for a notification already delivered, because entries stay in the map after their
// fire time.
bool LocalNotifications::Cancel(int id) {
  if (!available_ || entries_.erase(id) == 0) return false;
  Save();
  return true;
}

NotificationStatus LocalNotifications::Status(int id) const {
  if (!available_) return NotificationStatus::Unavailable;
  auto it = entries_.find(id);
  if (it == entries_.end()) return NotificationStatus::Unknown;
  return it->second.notification.fireTime <= WallClock::Now() ? NotificationStatus::Delivered
                                                              : NotificationStatus::Scheduled;
}

std::vector<int> LocalNotifications::ScheduledOnChannel(std::string_view channelId) const {
  std::vector<int> ids;
  if (!available_) return ids;
  for (const auto& [id, e] : entries_) {
    if (e.channelId == channelId && Status(id) == NotificationStatus::Scheduled) ids.push_back(id);
  }
  return ids;
}

const NotificationChannel* LocalNotifications::Channel(std::string_view id) const {
  auto it = channels_.find(id);
  return it == channels_.end() ? nullptr : &it->second;
}

// The pointer leads into the stored entry: a later Update changes what it shows, and Cancel leaves
// it dangling.
const Notification* LocalNotifications::Find(int id) const {
  auto it = entries_.find(id);
  return it == entries_.end() ? nullptr : &it->second.notification;
}

}  // namespace eng
