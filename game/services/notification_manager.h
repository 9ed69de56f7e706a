// NotificationManager: the game's two notification channels and the reminder to open the game.
#pragma once

#include <string>
#include <string_view>

#include "eng/core/component.h"
#include "services/data_notification.h"

namespace game {

/// One instance, reached through `Instance()`. When it starts it registers "channel_lucky" and
/// "channel_open_app" and plans the open-app reminder for 24 hours later.
///
/// The reminder's id is kept in the settings store, so each start updates the one pending reminder
/// instead of adding another; any other reminder still pending on the channel (from a lost id) is
/// cancelled.
class NotificationManager : public eng::Behaviour {
 public:
  static constexpr std::string_view kChannelLucky = "channel_lucky";
  static constexpr std::string_view kChannelOpenApp = "channel_open_app";
  /// Settings-store key of the pending open-app reminder's id.
  static constexpr std::string_view kOpenAppIdKey = "noti_open_app_id";
  static constexpr std::string_view kSmallIcon = "icon_small";
  static constexpr std::string_view kLargeIcon = "icon_large";

  NotificationManager() { SetCallbacks(0); }
  std::string TypeName() const override { return "NotificationManager"; }

  /// The live instance, or null.
  static NotificationManager* Instance();

  /// Registers both channels.
  void InitNotiChanel();
  /// Plans the open-app reminder: a random title and text of the Open_App texts, 24 hours from now,
  /// small icon "icon_small", large icon "icon_large". A pending reminder is updated; a delivered one is
  /// cancelled (nothing new this time); without one a new reminder is sent; an unavailable service
  /// skips it.
  void SendNotiOpenApp();

  /// Plans the free-spin reminder `seconds` from now on "channel_lucky" with a random Spin title and
  /// text, replacing the one planned before (an unavailable service or no texts: skipped).
  void SendNotiSpin(double seconds);

  /// Candidate texts (authored content).
  DataNotification data;
  /// Ids of the notifications planned in this run (0: none).
  int identifierSpin = 0;
  int identifierOpenApp = 0;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};

}  // namespace game
