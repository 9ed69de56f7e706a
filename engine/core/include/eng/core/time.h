// Game time (scaled, pausable), unscaled time, the fixed step, and the injectable wall clock.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

namespace eng {

/// Frame timing of the running world. Read through the static accessors; the frame loop advances it.
struct TimeState {
  double time = 0;                   ///< game seconds since start; stands still while timeScale is 0
  double unscaledTime = 0;           ///< real seconds since start, ignoring timeScale
  double fixedTime = 0;              ///< game seconds at the current fixed step
  float deltaTime = 0;               ///< game seconds of this frame (or the fixed step inside FixedUpdate)
  float unscaledDeltaTime = 0;       ///< real seconds of this frame
  float timeScale = 1;               ///< 0 pauses game time
  float fixedDeltaTime = 0.02f;      ///< the fixed step in game seconds
  float maximumDeltaTime = 0.3333f;  ///< cap on one frame's game time (avoids a spiral after a hitch)
  int64_t frameCount = 0;
  bool inFixedStep = false;
};

/// Static view of the current world's time, the shape game code reads.
class Time {
 public:
  static double CurrentTime();
  static double UnscaledTime();
  static double FixedTime();
  /// Inside FixedUpdate this is the fixed step, otherwise the frame's game delta.
  static float DeltaTime();
  static float UnscaledDeltaTime();
  static float FixedDeltaTime();
  static float TimeScale();
  /// `scale` >= 0; negative values are clamped to 0 with a log line.
  static void SetTimeScale(float scale);
  static int64_t FrameCount();
  /// Real seconds since the process started (does not depend on frames).
  static double RealtimeSinceStartup();
};

/// The wall clock behind date-time rules (gifts, free spins, notifications). Injectable for tests.
class WallClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  static TimePoint Now();
  /// Replaces the source; an empty function restores the system clock.
  static void SetSource(std::function<TimePoint()> source);
  /// The time point `seconds` after 1970-01-01T00:00:00Z when it lies in the years 1900 to 2199, else
  /// nothing. Stored date-times are read through this: far outside that span they would overflow the
  /// clock's count (or a difference with now) instead of meaning anything.
  static std::optional<TimePoint> FromUnixSeconds(int64_t seconds);
};

/// A wall clock fixed at a point in time until advanced; installs itself for its lifetime and puts back
/// the source it replaced (so fake clocks nest). For tests.
class FakeWallClock {
 public:
  explicit FakeWallClock(WallClock::TimePoint start);
  ~FakeWallClock();
  FakeWallClock(const FakeWallClock&) = delete;
  FakeWallClock& operator=(const FakeWallClock&) = delete;
  void Advance(std::chrono::seconds s) { now_ += s; }
  void Set(WallClock::TimePoint t) { now_ = t; }
  WallClock::TimePoint Now() const { return now_; }

 private:
  WallClock::TimePoint now_;
  std::function<WallClock::TimePoint()> previous_;
};

}  // namespace eng
