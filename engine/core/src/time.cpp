// Static time accessors over the running world, and the injectable wall clock.
#include "eng/core/time.h"

#include "eng/core/log.h"
#include "eng/core/world.h"

#include <utility>

namespace eng {
namespace {
// Reads the running world's clocks and supplies a replaceable wall clock. The frame-time accessors
// fetch the current TimeState on each call and fall back to a default one when no world exists.
// Wall time comes from an installed source, or from the system clock when there is none.
const TimeState& Current() {
  static const TimeState idle;
  World* w = World::Current();
  return w ? w->GetTime() : idle;
}
std::function<WallClock::TimePoint()>& WallSource() {
  static std::function<WallClock::TimePoint()> source;
  return source;
}
// A steady clock keeps elapsed time unaffected when the system time is changed.
const auto kProcessStart = std::chrono::steady_clock::now();
}  // namespace

double Time::CurrentTime() {
  const TimeState& t = Current();
  // Inside a fixed step, callers see the step's own clock, not the frame's.
  return t.inFixedStep ? t.fixedTime : t.time;
}
double Time::UnscaledTime() {
  return Current().unscaledTime;
}
double Time::FixedTime() {
  return Current().fixedTime;
}
float Time::DeltaTime() {
  const TimeState& t = Current();
  return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::UnscaledDeltaTime() {
  return Current().unscaledDeltaTime;
}
float Time::FixedDeltaTime() {
  return Current().fixedDeltaTime;
}
float Time::TimeScale() {
  return Current().timeScale;
}
int64_t Time::FrameCount() {
  return Current().frameCount;
}

void Time::SetTimeScale(float scale) {
  World* w = World::Current();
  if (!w) return;
  // Written as a negation so that NaN, which fails every ordered comparison, is also caught.
  if (!(scale >= 0.0f)) {
    Log::Error("Time::SetTimeScale: negative or invalid scale ({}), using 0", scale);
    scale = 0.0f;
  }
  w->GetTime().timeScale = scale;
}

double Time::RealtimeSinceStartup() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - kProcessStart).count();
}

WallClock::TimePoint WallClock::Now() {
  return WallSource() ? WallSource()() : std::chrono::system_clock::now();
}

std::optional<WallClock::TimePoint> WallClock::FromUnixSeconds(int64_t seconds) {
  constexpr int64_t kFirst = -2208988800;  // 1900-01-01T00:00:00Z
  constexpr int64_t kLast = 7258118399;    // 2199-12-31T23:59:59Z
  // Checked before converting: in nanosecond ticks kLast is about 7.26e18, under the signed 64-bit
  // limit of about 9.22e18.
  if (seconds < kFirst || seconds > kLast) return std::nullopt;
  return TimePoint(std::chrono::duration_cast<TimePoint::duration>(std::chrono::seconds(seconds)));
}

void WallClock::SetSource(std::function<TimePoint()> source) {
  WallSource() = std::move(source);
}

FakeWallClock::FakeWallClock(WallClock::TimePoint start) : now_(start), previous_(WallSource()) {
  // The source reads now_ through this, so it is valid only while this object lives.
  WallClock::SetSource([this] { return now_; });
}
FakeWallClock::~FakeWallClock() {
  // Puts back the source found at construction, so nested fakes must end in reverse order.
  WallClock::SetSource(std::move(previous_));
}

}  // namespace eng
