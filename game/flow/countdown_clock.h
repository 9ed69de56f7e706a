// CountdownClock: the on-screen game clock of the games with a countdown — two-digit minutes and
// seconds, a tick every new second, the 20 s and 10 s alarms, red text and a punch each second at the end.
#pragma once

#include <string>

#include "eng/core/color.h"
#include "eng/core/handle.h"

namespace eng {
class Text;
}

namespace game {

/// Owned by a level's in-game code; drives one text (may be missing: the sounds still play). Rules:
/// `ClockTick` on every new second; at 20 s or less `ClockTickFast` once (the text white); at 10 s or
/// less the text turns red, `ClockTickFaster` starts once and the text is punch-scaled by 0.2 every
/// second. Running out is the caller's business (Tick tells it).
class CountdownClock {
 public:
  static constexpr float kFastAlarmSeconds = 20.0f;
  static constexpr float kFasterAlarmSeconds = 10.0f;
  static const eng::Color kRed;

  /// "mm:ss" of whole seconds (fractions dropped, negatives read 0).
  static std::string Format(float seconds);

  void SetText(eng::Text* text);
  eng::Text* Text() const;
  float Seconds() const { return seconds_; }

  /// A fresh countdown of `seconds`: alarms re-armed, the text white and showing the time.
  void Restart(float seconds);
  /// Moves the clock to `seconds`. At 10 s or more the text turns white, both alarms are re-armed
  /// and their sounds stop; below that the alarms stay as they were.
  void SetSeconds(float seconds);
  /// Counts `deltaSeconds` down (never below 0), shows the time and plays what the rules say.
  /// @return false once the clock is at zero
  bool Tick(float deltaSeconds);
  /// Stops `ClockTickFast` and `ClockTickFaster`.
  static void StopAlarms();

  bool FastAlarmPlayed() const { return isSoundClockFastPlayed_; }
  bool FasterAlarmPlayed() const { return isSoundClockFasterPlayed_; }

 private:
  void Show(const std::string& text);

  eng::Ref<eng::Text> text_;
  float seconds_ = 0.0f;
  std::string shown_;
  bool isSoundClockFastPlayed_ = false;
  bool isSoundClockFasterPlayed_ = false;
};

}  // namespace game
