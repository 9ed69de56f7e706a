// Reactive timers: once and interval, disposing, scoped and owner-bound subscriptions.
#include "eng/routine/timer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "eng/core/log.h"
#include "eng/core/time.h"
#include "routine_fixture.h"

namespace routine_test {
namespace {

// Creates timers on the routine system and steps a fake clock, comparing the frames on which they
// fired. At 0.02 s a frame, 0.1 s is 5 frames. A plain Subscription is only a handle: dropping it
// leaves the timer running. A ScopedSubscription disposes its timer when it is destroyed or given
// another one, and AddTo ties a timer to the life of a component.
TEST_F(RoutineFixture, OnceFiresOnceThenReadsAsDisposed) {
  Frames64 fired;
  const eng::Subscription s = eng::Timer::Once(0.5f, RecordFrame(&fired));
  // The timer is due on frame 0.5 / 0.02 = 25, so after 24 frames it must still be live.
  Frames(24, 0.02f);
  EXPECT_FALSE(s.IsDisposed());
  Frames(30, 0.02f);
  EXPECT_EQ(fired, Frames64{25});
  EXPECT_TRUE(s.IsDisposed());
}

TEST_F(RoutineFixture, IntervalFiresAfterItsFirstDelayThenEveryPeriodUntilDisposed) {
  Frames64 fired;
  eng::Subscription s = eng::Timer::Interval(0.1f, 0.2f, RecordFrame(&fired));
  Frames(30, 0.02f);
  // The first delay of 0.1 s ends on frame 5 and the period of 0.2 s adds 10 frames at a time; the
  // next, 35, lies beyond the 30 frames run.
  EXPECT_EQ(fired, (Frames64{5, 15, 25}));
  s.Dispose();
  // Disposing again has no effect.
  s.Dispose();
  EXPECT_TRUE(s.IsDisposed());
  Frames(30, 0.02f);
  EXPECT_EQ(fired.size(), 3u);
  EXPECT_EQ(routines.TaskCount(), 0);
}

TEST_F(RoutineFixture, UnscaledTimerRunsWhilePaused) {
  Frames64 scaled;
  Frames64 unscaled;
  eng::Timer::Once(0.1f, RecordFrame(&scaled));
  eng::Timer::Once(0.1f, RecordFrame(&unscaled), true);
  // Set before any frame runs, so the scaled timer makes no progress at all, while the unscaled
  // one is due on frame 5.
  eng::Time::SetTimeScale(0.0f);
  Frames(10, 0.02f);
  EXPECT_EQ(scaled, Frames64{});
  EXPECT_EQ(unscaled, Frames64{5});
}

TEST_F(RoutineFixture, DroppingASubscriptionKeepsTheTimerButAScopedOneDisposesIt) {
  Frames64 kept;
  Frames64 scoped;
  Frames64 replaced;
  { [[maybe_unused]] const eng::Subscription forgotten = eng::Timer::Once(0.1f, RecordFrame(&kept)); }
  // Declared outside the scope below, so that it can take over a timer from inside it.
  eng::ScopedSubscription outer;
  {
    eng::ScopedSubscription inner = eng::Timer::Once(0.1f, RecordFrame(&scoped));
    eng::ScopedSubscription moved = eng::Timer::Once(0.1f, RecordFrame(&replaced));
    outer = std::move(moved);  // moving keeps it alive past this scope
    // This timer and `inner` are disposed at the closing brace, before a single frame has run, so
    // neither records a call.
    eng::ScopedSubscription gone = eng::Timer::Once(0.1f, RecordFrame(&scoped));
  }
  Frames(10, 0.02f);
  EXPECT_EQ(kept, Frames64{5});
  EXPECT_EQ(scoped, Frames64{});
  EXPECT_EQ(replaced, Frames64{5});

  Frames64 first;
  outer = eng::ScopedSubscription(eng::Timer::Once(0.1f, RecordFrame(&first)));
  outer = eng::ScopedSubscription(eng::Timer::Once(0.1f, RecordFrame(&replaced)));  // disposes `first`
  Frames(10, 0.02f);
  EXPECT_EQ(first, Frames64{});
  // The second timer starts after frame 10 and fires 5 frames later, on 15.
  EXPECT_EQ(replaced, (Frames64{5, 15}));
}

TEST_F(RoutineFixture, IntervalMayDisposeItselfFromItsCallback) {
  int calls = 0;
  eng::Subscription s;
  // The callback refers to `s`, which is assigned before the first frame and therefore holds the
  // timer by the time it is called.
  s = eng::Timer::Interval(0.0f, 0.02f, [&] {
    if (++calls == 2) s.Dispose();
  });
  Frames(10, 0.02f);
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(s.IsDisposed());
}

TEST_F(RoutineFixture, BoundTimerIsDisposedWithItsOwner) {
  auto* owner = eng::CreateObject("owner")->AddComponent<Host>();
  int calls = 0;
  // AddTo returns the subscription, so the timer can be bound to its owner and still be observed
  // through `s`.
  eng::Subscription s = eng::Timer::Interval(0.1f, 0.1f, [&] { ++calls; }).AddTo(owner);
  Frames(5, 0.02f);
  EXPECT_EQ(calls, 1);
  eng::DestroyImmediate(owner->GetObject());
  // Checked with no frame in between: the timer is disposed during the destruction itself, not at
  // its next due time.
  EXPECT_TRUE(s.IsDisposed());
  Frames(20, 0.02f);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(routines.TaskCount(), 0);
}

TEST_F(RoutineFixture, IntervalWithoutAPositivePeriodLogsAndReturnsADisposedSubscription) {
  eng::LogCapture capture;
  // The subscription comes back already disposed, so the caller can treat it like one that has
  // ended.
  const eng::Subscription s = eng::Timer::Interval(0.0f, -1.0f, [] {});
  EXPECT_TRUE(capture.Contains(eng::LogLevel::Error,
                               "Timer::Interval: interval must be > 0 (got -1); nothing scheduled"));
  EXPECT_TRUE(s.IsDisposed());
}

}  // namespace
}  // namespace routine_test
