// Analytics: the static facade of the game's named analytics events and user properties.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "eng/platform/cloud_services.h"

namespace game {

/// Every call first checks that the services were initialised (`GameService`); before that, and
/// when initialisation failed, it does nothing (no queue). Main thread only.
class Analytics {
 public:
  /// True when events reach the analytics service.
  static bool IsReady();
  static void LogEventByName(std::string_view name);
  static void LogEvent(std::string_view name, std::span<const eng::AnalyticsParameter> parameters);
  /// "event_watch_video" with "watch_video" = placement.
  static void LogEventWatchVideo(std::string_view placement);
  /// "tap_to_play".
  static void LogTapToPlay();
  /// "first_use_joystik", once per install (the stored flag "first_use_joystik").
  static void LogFirstLogJoystick();
  /// "level_win_" and the level number zero-padded to three digits ("level_win_007").
  static void LogEndGameWin(int level);
  /// "level_lose_" and the level number zero-padded to three digits.
  static void LogEndGameLose(int level);
  static void SetUserProperty(std::string_view key, std::string_view value);

  /// The level number as the event names carry it: at least three digits ("007", "123", "1000").
  static std::string LevelNumberText(int level);
};

}  // namespace game
