// When each wait ends, on the fake clock: game and real seconds, frames, fixed steps, conditions.
#include "eng/routine/wait.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "eng/core/log.h"
#include "eng/core/time.h"
#include "routine_fixture.h"

namespace routine_test {
namespace {

// Measures in which frame, and in which phase of it, a suspended routine resumes. Small coroutines
// await one kind of wait and then write the frame number or a phase name through a pointer or
// global that the test owns. Each test starts them on a host, steps the world by hand and compares
// the record with frame numbers worked out from the step length. Those targets must outlive the
// routine, since it writes to them long after StartRoutine has returned.
eng::Routine RecordFrameAfter(eng::WaitAwaiter wait, int64_t* frame) {
  co_await wait;
  *frame = eng::Time::FrameCount();
}

struct SecondsCase {
  // Becomes the suffix of the generated test name, so it must be unique and hold only letters,
  // digits or underscores.
  const char* name;
  float dt;
  float seconds;
  bool realtime;
  float timeScale;
  int startAfterFrames;
  int64_t expectedFrame;  // -1: never within 200 frames
};
// Found by GoogleTest through the namespace of SecondsCase; without it a failure would print the
// raw bytes of the struct.
void PrintTo(const SecondsCase& c, std::ostream* os) {
  *os << c.name;
}

class WaitSecondsTiming : public RoutineFixture, public ::testing::WithParamInterface<SecondsCase> {};

TEST_P(WaitSecondsTiming, ResumesInTheFirstFrameThatReachesTheDueTime) {
  const SecondsCase& c = GetParam();
  eng::Time::SetTimeScale(c.timeScale);
  // Frames run before the start count towards expectedFrame, which is absolute: 10 earlier frames
  // plus 25 of waiting give 35.
  Frames(c.startAfterFrames, c.dt);
  int64_t frame = -1;
  eng::StartRoutine(
      host, RecordFrameAfter(c.realtime ? eng::WaitSecondsRealtime(c.seconds) : eng::WaitSeconds(c.seconds),
                             &frame));
  // Stops at the first recorded frame. The cap lets the paused case finish: 200 frames of 0.02 s
  // are 4 s, eight times its wait, and frame is still -1.
  for (int i = 0; i < 200 && frame < 0; ++i) world.Frame(c.dt);
  EXPECT_EQ(frame, c.expectedFrame);
}

// The expected frame is the first whose summed time reaches the wait: 0.03 s at 0.02 s per frame
// ends in frame 2, and 0.5 s at half scale gains 0.01 s per frame and ends in frame 50. Where the
// steps divide the wait evenly, rounding in the sum must not cost an extra frame.
INSTANTIATE_TEST_SUITE_P(
    FakeClock, WaitSecondsTiming,
    ::testing::Values(SecondsCase{"HalfSecondAt50Hz", 0.02f, 0.5f, false, 1.0f, 0, 25},
                      SecondsCase{"OneSecondAt60Hz", 1.0f / 60.0f, 1.0f, false, 1.0f, 0, 60},
                      SecondsCase{"HalfSecondAt60Hz", 1.0f / 60.0f, 0.5f, false, 1.0f, 0, 30},
                      SecondsCase{"BetweenFrames", 0.02f, 0.03f, false, 1.0f, 0, 2},
                      SecondsCase{"ZeroWaitsOneFrame", 0.02f, 0.0f, false, 1.0f, 0, 1},
                      SecondsCase{"NegativeWaitsOneFrame", 0.02f, -3.0f, false, 1.0f, 0, 1},
                      SecondsCase{"StartedMidRun", 0.02f, 0.5f, false, 1.0f, 10, 35},
                      SecondsCase{"HalfTimeScale", 0.02f, 0.5f, false, 0.5f, 0, 50},
                      SecondsCase{"PausedGameTimeNeverEnds", 0.02f, 0.5f, false, 0.0f, 0, -1},
                      SecondsCase{"RealtimeIgnoresHalfScale", 0.02f, 0.5f, true, 0.5f, 0, 25},
                      SecondsCase{"RealtimeRunsWhilePaused", 0.02f, 0.5f, true, 0.0f, 0, 25}),
    [](const ::testing::TestParamInfo<SecondsCase>& info) { return std::string(info.param.name); });

TEST_F(RoutineFixture, PauseHoldsTheGameClockWaitWhereItWas) {
  int64_t game = -1;
  int64_t real = -1;
  eng::StartRoutine(host, RecordFrameAfter(eng::WaitSeconds(0.5f), &game));
  eng::StartRoutine(host, RecordFrameAfter(eng::WaitSecondsRealtime(0.5f), &real));
  Frames(10, 0.02f);
  eng::Time::SetTimeScale(0.0f);
  Frames(20, 0.02f);
  eng::Time::SetTimeScale(1.0f);
  Frames(30, 0.02f);
  // Real time keeps counting, so 0.5 / 0.02 = 25 frames puts this end 15 frames into the pause.
  EXPECT_EQ(real, 25);
  EXPECT_EQ(game, 45);  // 10 frames before the pause + 15 after it
}

// No comparison with NaN is true, so a due time built from it would never be reached. Treated as
// 0, the wait ends in frame 1 like any zero wait.
TEST_F(RoutineFixture, NanWaitLogsAndWaitsOneFrame) {
  eng::LogCapture log;
  int64_t frame = -1;
  eng::StartRoutine(host,
                    RecordFrameAfter(eng::WaitSeconds(std::numeric_limits<float>::quiet_NaN()), &frame));
  Frames(1);
  EXPECT_EQ(frame, 1);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "WaitSeconds: invalid delay (nan); using 0"));
}

// Records the phase order of a frame: component Update, routine resume, component LateUpdate.
std::vector<std::string> gOrder;

class PhaseProbe : public eng::Behaviour {
 protected:
  void Update() override { gOrder.push_back("update"); }
  void LateUpdate() override { gOrder.push_back("late"); }
};

// Never returns; each pass records only after resuming, so starting it adds nothing to gOrder.
eng::Routine RecordEachFrame() {
  for (;;) {
    co_await eng::NextFrame();
    gOrder.push_back("routine");
  }
}

TEST_F(RoutineFixture, NextFrameResumesAfterUpdateAndBeforeLateUpdate) {
  // gOrder is a global, so entries from an earlier run in the same process would spoil the
  // comparison.
  gOrder.clear();
  object->AddComponent<PhaseProbe>();
  eng::StartRoutine(host, RecordEachFrame());
  EXPECT_TRUE(gOrder.empty());
  Frames(2);
  EXPECT_EQ(gOrder, (std::vector<std::string>{"update", "routine", "late", "update", "routine", "late"}));
}

// Begins its waits from Update, before the routine phase of the same frame.
class UpdateStarter : public eng::Behaviour {
 public:
  int64_t startedIn = -1;
  int64_t afterNextFrame = -1;
  int64_t afterZeroSeconds = -1;

 protected:
  void Update() override {
    // Update runs every frame; the guard keeps the waits to the first one, with -1 meaning not
    // started.
    if (startedIn >= 0) return;
    startedIn = eng::Time::FrameCount();
    eng::StartRoutine(this, RecordFrameAfter(eng::NextFrame(), &afterNextFrame));
    eng::StartRoutine(this, RecordFrameAfter(eng::WaitSeconds(0.0f), &afterZeroSeconds));
  }
};

TEST_F(RoutineFixture, WaitBegunInUpdateDoesNotEndInThatFramesRoutinePhase) {
  auto* starter = object->AddComponent<UpdateStarter>();
  // One frame more than needed, so a wait that ended late would show as 3 instead of staying at
  // -1.
  Frames(3);
  EXPECT_EQ(starter->startedIn, 1);
  EXPECT_EQ(starter->afterNextFrame, 2);
  EXPECT_EQ(starter->afterZeroSeconds, 2);
}

struct FixedSample {
  double fixedTime;
  int64_t frame;
  bool inFixedStep;
};

// Samples the clock right after each resume, while the step that woke it is still running. The
// vector must outlive the routine.
eng::Routine RecordFixedSteps(std::vector<FixedSample>* out, int count) {
  for (int i = 0; i < count; ++i) {
    co_await eng::NextFixedStep();
    const eng::TimeState& t = eng::World::Current()->GetTime();
    out->push_back({t.fixedTime, t.frameCount, t.inFixedStep});
  }
}

TEST_F(RoutineFixture, NextFixedStepResumesInsideTheNextFixedStep) {
  std::vector<FixedSample> samples;
  eng::StartRoutine(host, RecordFixedSteps(&samples, 2));
  Frames(1);  // 1/60 s: no fixed step is due yet
  EXPECT_TRUE(samples.empty());
  Frames(2);  // steps at 0.02 (frame 2) and 0.04 (frame 3)
  // Stops the test here on a wrong count, because the lines below index both samples.
  ASSERT_EQ(samples.size(), 2u);
  EXPECT_NEAR(samples[0].fixedTime, 0.02, 1e-9);
  EXPECT_EQ(samples[0].frame, 2);
  EXPECT_TRUE(samples[0].inFixedStep);
  EXPECT_NEAR(samples[1].fixedTime, 0.04, 1e-9);
  EXPECT_EQ(samples[1].frame, 3);
}

// Starts the routine from its first FixedUpdate, which must not count as the "next" fixed step.
class FixedStarter : public eng::Behaviour {
 public:
  std::vector<FixedSample> samples;
  double startedAt = -1;

 protected:
  void FixedUpdate() override {
    // The same frame runs a second step at 0.04, which would otherwise start another routine.
    if (startedAt >= 0) return;
    startedAt = eng::Time::FixedTime();
    eng::StartRoutine(this, RecordFixedSteps(&samples, 1));
  }
};

TEST_F(RoutineFixture, NextFixedStepBegunInAStepWaitsForTheFollowingStepOfTheSameFrame) {
  auto* starter = object->AddComponent<FixedStarter>();
  Frames(1, 0.05f);  // two fixed steps in this frame: 0.02 and 0.04
  EXPECT_NEAR(starter->startedAt, 0.02, 1e-9);
  ASSERT_EQ(starter->samples.size(), 1u);
  EXPECT_NEAR(starter->samples[0].fixedTime, 0.04, 1e-9);
  EXPECT_EQ(starter->samples[0].frame, 1);
}

// Pushes -1 before waiting and the frame number after it, so the list tells "started" from
// "resumed". WaitWhile gets the negated flag, which makes both branches end on the same event.
eng::Routine WaitForFlag(const bool* flag, bool until, std::vector<int64_t>* frames) {
  frames->push_back(-1);
  if (until) {
    co_await eng::WaitUntil([flag] { return *flag; });
  } else {
    co_await eng::WaitWhile([flag] { return !*flag; });
  }
  frames->push_back(eng::Time::FrameCount());
}

TEST_F(RoutineFixture, ConditionsAreCheckedEveryFrameAndPassStraightThroughWhenAlreadyMet) {
  for (bool until : {true, false}) {
    SCOPED_TRACE(until ? "WaitUntil" : "WaitWhile");
    bool flag = false;
    std::vector<int64_t> frames;
    eng::StartRoutine(host, WaitForFlag(&flag, until, &frames));
    // The frame count runs on between the two passes, so the expected frame is taken relative to
    // this: the first pass starts at 0, the second at 6.
    const int64_t start = eng::Time::FrameCount();
    Frames(5);
    EXPECT_EQ(frames, (std::vector<int64_t>{-1}));
    flag = true;
    Frames(1);
    EXPECT_EQ(frames, (std::vector<int64_t>{-1, start + 6}));

    frames.clear();
    // The flag is still true, so both entries must be there before StartRoutine returns, with no
    // frame run.
    eng::StartRoutine(host, WaitForFlag(&flag, until, &frames));
    EXPECT_EQ(frames, (std::vector<int64_t>{-1, eng::Time::FrameCount()}));  // no wait at all
  }
}

}  // namespace
}  // namespace routine_test
