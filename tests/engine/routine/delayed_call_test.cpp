// Delayed and repeating calls: due frames, cancelling, owners going away.
#include "eng/routine/delayed_call.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "eng/core/log.h"
#include "eng/core/time.h"
#include "routine_fixture.h"

namespace routine_test {
namespace {

// Schedules calls against a clock that moves only when Frames steps the world, so a due time turns
// into an exact frame number. RecordFrame notes the frame count of each call, and the tests
// compare those lists. At 0.02 s a frame, a delay of 0.1 s falls due on frame 5. The handle
// returned by Invoke or InvokeRepeating reports whether a call is still to come and can cancel it,
// even from inside the callback.
TEST_F(RoutineFixture, InvokeRunsOnceOnTheDueFrameInGameOrRealTime) {
  Frames64 scaled;
  Frames64 unscaled;
  eng::Invoke(host, RecordFrame(&scaled), 0.5f);
  eng::Invoke(host, RecordFrame(&unscaled), 0.5f, true);
  Frames(5, 0.02f);
  // Frames are still counted at time scale 0, but game time stands still, so only the real-time
  // call reaches its 0.5 s, on frame 5 + 20 = 25.
  eng::Time::SetTimeScale(0.0f);
  Frames(40, 0.02f);
  EXPECT_EQ(scaled, Frames64{});
  EXPECT_EQ(unscaled, Frames64{25});
  eng::Time::SetTimeScale(1.0f);
  Frames(40, 0.02f);
  // The 40 paused frames count in the frame number but not in the delay: 5 + 40 + 20 = 65.
  EXPECT_EQ(scaled, Frames64{65});  // 5 frames before the pause + 20 after it
}

TEST_F(RoutineFixture, CancelledCallNeverRunsAndCancelIsHarmlessAfterwards) {
  Frames64 calls;
  eng::DelayedCallHandle h = eng::Invoke(host, RecordFrame(&calls), 0.1f);
  EXPECT_TRUE(h.IsPending());
  h.Cancel();
  EXPECT_FALSE(h.IsPending());
  Frames(20, 0.02f);
  EXPECT_EQ(calls, Frames64{});
  h.Cancel();

  // A zero delay does not run the callback inside Invoke. It runs on the next frame, number 21
  // after the 20 above.
  eng::DelayedCallHandle ran = eng::Invoke(host, RecordFrame(&calls), 0.0f);
  Frames(1, 0.02f);
  EXPECT_FALSE(ran.IsPending());
  ran.Cancel();
  EXPECT_EQ(calls, Frames64{21});
}

struct RepeatCase {
  const char* name;
  float firstDelay;
  float interval;
  Frames64 expected;  // the first calls at 0.02 s frames
};
// GoogleTest finds this by overload and prints the case name in failures instead of the raw bytes
// of the struct.
void PrintTo(const RepeatCase& c, std::ostream* os) {
  *os << c.name;
}

class RepeatTiming : public RoutineFixture, public ::testing::WithParamInterface<RepeatCase> {};

TEST_P(RepeatTiming, KeepsToItsDueTimesAtMostOncePerFrame) {
  const RepeatCase& c = GetParam();
  Frames64 calls;
  eng::InvokeRepeating(host, RecordFrame(&calls), c.firstDelay, c.interval);
  Frames(12, 0.02f);
  // Only the leading calls are compared, as a short interval gives more than are listed. Too few
  // calls still fail, because the sizes then differ.
  calls.resize(std::min(calls.size(), c.expected.size()));
  EXPECT_EQ(calls, c.expected);
}

// WholeFrames is due at 0.1, 0.16 and 0.22 s, which are frames 5, 8 and 11. In NoDrift, counting
// from the calls themselves would give frames 2, 4, 6. ShorterThanAFrame has several due times
// within one frame, yet gets one call for it.
INSTANTIATE_TEST_SUITE_P(
    FakeClock, RepeatTiming,
    ::testing::Values(RepeatCase{"WholeFrames", 0.1f, 0.06f, {5, 8, 11}},
                      // due 0.03, 0.06, 0.09, 0.12, 0.15: measured from due times, not from the calls
                      RepeatCase{"NoDrift", 0.03f, 0.03f, {2, 3, 5, 6, 8}},
                      RepeatCase{"ShorterThanAFrame", 0.0f, 0.005f, {1, 2, 3, 4}}),
    [](const ::testing::TestParamInfo<RepeatCase>& info) { return std::string(info.param.name); });

TEST_F(RoutineFixture, RepeatingCallCanCancelItselfFromInsideTheCall) {
  int calls = 0;
  // Declared first so the callback can refer to it; it is assigned before the first frame, when
  // the first call comes.
  eng::DelayedCallHandle h;
  h = eng::InvokeRepeating(
      host,
      [&] {
        if (++calls == 3) h.Cancel();
      },
      0.0f, 0.02f);
  Frames(10, 0.02f);
  // The call is due on each of the ten frames, so a count of 3 shows that the cancel took hold at
  // once.
  EXPECT_EQ(calls, 3);
  EXPECT_FALSE(h.IsPending());
  EXPECT_EQ(routines.TaskCount(), 0);
}

TEST_F(RoutineFixture, CallIsDroppedWithItsDestroyedOwnerButNotWithADisabledOne) {
  auto* doomed = eng::CreateObject("doomed")->AddComponent<Host>();
  int doomedCalls = 0;
  int disabledCalls = 0;
  eng::DelayedCallHandle gone = eng::InvokeRepeating(
      doomed, [&] { ++doomedCalls; }, 0.1f, 0.1f);
  eng::Invoke(
      host, [&] { ++disabledCalls; }, 0.1f);
  // Done before the due frame 5. Unlike a routine, a delayed call outlives the deactivation of its
  // owner's object.
  host->GetObject()->SetActive(false);
  eng::Destroy(doomed->GetObject());
  Frames(20, 0.02f);
  EXPECT_FALSE(gone.IsPending());
  EXPECT_EQ(doomedCalls, 0);
  EXPECT_EQ(disabledCalls, 1);
  EXPECT_EQ(routines.TaskCount(), 0);
}

TEST_F(RoutineFixture, RepeatingWithoutAPositiveIntervalLogsAndSchedulesNothing) {
  eng::LogCapture capture;
  int calls = 0;
  // With an interval of 0 the next due time would never move forward, so the request is refused
  // and the handle is not pending from the start.
  const eng::DelayedCallHandle h = eng::InvokeRepeating(
      host, [&] { ++calls; }, 0.0f, 0.0f);
  Frames(3);
  EXPECT_TRUE(capture.Contains(eng::LogLevel::Error,
                               "InvokeRepeating: interval must be > 0 (got 0); nothing scheduled"));
  EXPECT_FALSE(h.IsPending());
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace routine_test
