// CountdownClock: the level clock of the games with a countdown — two-digit minutes and seconds, a tick
// on every new second, the last ten seconds red and punched, and the time-over sound at zero.
#pragma once

#include <string>

#include "eng/core/handle.h"

namespace eng {
class Text;
}

namespace game {

/// Owned by a level's in-game action. The text may be missing (tools, tests): the clock still counts.
class CountdownClock {
 public:
  /// Seconds left at which the text turns red, the faster ticking starts and every second punches.
  static constexpr float kFasterAlarmSeconds = 10.0f;
  /// Seconds left at which `ClockTickFast` plays once (the text white), for the clocks that use it.
  static constexpr float kFastAlarmSeconds = 20.0f;

  /// "mm:ss" of the whole seconds in `seconds` (negative reads as zero).
  static std::string Format(float seconds);

  void SetText(eng::Text* text);
  eng::Text* Text() const;
  /// Starts over at `seconds`: white, alarms re-armed, nothing playing.
  void Reset(float seconds);
  float Seconds() const { return seconds_; }
  /// Sets the time left alone (tests and tools); the alarms are not touched.
  void SetSeconds(float seconds) { seconds_ = seconds; }
  /// More time: the text turns white, the ticking alarms stop and may come again.
  void Add(float seconds);
  /// Advances by `dt` game seconds. False once at zero (the time-over sound plays the first time).
  bool Tick(float dt);
  bool IsTimeUpPlayed() const { return isSoundTimeUpPlayed_; }
  bool IsFasterAlarmPlayed() const { return isSoundClockFasterPlayed_; }
  /// Turns the 20-second alarm on (off by default).
  void SetFastAlarm(bool on) { fastAlarm_ = on; }
  bool IsFastAlarmPlayed() const { return isSoundClockFastPlayed_; }
  /// Stops both ticking loops.
  static void StopAlarms();

 private:
  eng::Ref<eng::Text> text_;
  float seconds_ = 0.0f;
  std::string shown_;
  bool isSoundClockFasterPlayed_ = false;
  bool isSoundTimeUpPlayed_ = false;
  bool fastAlarm_ = false;
  bool isSoundClockFastPlayed_ = false;
};

}  // namespace game
