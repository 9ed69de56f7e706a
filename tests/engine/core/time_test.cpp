// Game time, unscaled time, the fixed step and its count per second, frame count and the fake wall clock.
#include "eng/core/time.h"

#include <gtest/gtest.h>

#include "eng/core/log.h"
#include "eng/core/world.h"

namespace {

using namespace std::chrono_literals;

// Counts fixed steps and remembers what the clock said inside them and inside Update.
class Clocks : public eng::System {
 public:
  // Install subscribes to two phases, so the else branch is Update.
  void OnPhase(eng::Phase phase) override {
    if (phase == eng::Phase::FixedUpdate) {
      ++fixedSteps;
      // Inside a fixed step DeltaTime gives the length of the step, not that of the frame.
      fixedDelta = eng::Time::DeltaTime();
    } else {
      updateDelta = eng::Time::DeltaTime();
      unscaledDelta = eng::Time::UnscaledDeltaTime();
    }
  }
  int fixedSteps = 0;
  // Starts at -1, which no clock reading gives, so a phase that never ran can be told from a delta
  // of 0.
  float fixedDelta = -1;
  float updateDelta = -1;
  float unscaledDelta = -1;
};

Clocks& Install(eng::World& world) {
  auto& clocks = world.AddSystem<Clocks>();
  world.Subscribe(&clocks, eng::Phase::FixedUpdate);
  world.Subscribe(&clocks, eng::Phase::Update);
  return clocks;
}

struct StepCase {
  float dt;
  float timeScale;
  int expectedSteps;
};

// The steps follow game time and not the number of frames. Ten frames of 0.1 s give 5 steps each,
// 50 in total, and one second at half scale is 0.5 s of game time, or 0.5 / 0.02 = 25 steps.
TEST(Time, FixedStepsPerSecondFollowGameTimeAtAnyFrameRate) {
  const StepCase cases[] = {
      {1.0f / 60, 1, 50}, {1.0f / 30, 1, 50}, {0.1f, 1, 50}, {1.0f / 60, 0.5f, 25}, {1.0f / 60, 0, 0}};
  for (const StepCase& c : cases) {
    // A new world for each case starts the frame count and the clocks again from zero.
    eng::World world;
    Clocks& clocks = Install(world);
    eng::Time::SetTimeScale(c.timeScale);
    world.Advance(1.0f, c.dt);
    EXPECT_EQ(clocks.fixedSteps, c.expectedSteps) << "dt " << c.dt << " scale " << c.timeScale;
    EXPECT_EQ(eng::Time::FrameCount(), std::lround(1.0f / c.dt));
    EXPECT_NEAR(eng::Time::CurrentTime(), c.timeScale, 1e-5);
    EXPECT_NEAR(eng::Time::UnscaledTime(), 1.0, 1e-5);
    // At scale 0 no fixed step runs and fixedDelta keeps its -1, so there is nothing to compare.
    if (c.expectedSteps > 0) {
      EXPECT_FLOAT_EQ(clocks.fixedDelta, 0.02f);
    }
  }
}

TEST(Time, ZeroScalePausesGameTimeButNotRealTime) {
  eng::World world;
  Clocks& clocks = Install(world);
  world.Advance(0.5f);
  const double before = eng::Time::CurrentTime();
  const int steps = clocks.fixedSteps;
  eng::Time::SetTimeScale(0.0f);
  world.Advance(2.0f);
  // Exact equality is meant: paused frames add a delta of zero, so not even rounding may move the
  // clock.
  EXPECT_EQ(eng::Time::CurrentTime(), before);
  EXPECT_EQ(clocks.fixedSteps, steps);
  EXPECT_EQ(clocks.updateDelta, 0.0f);
  EXPECT_FLOAT_EQ(clocks.unscaledDelta, 1.0f / 60);
  // 0.5 s before the pause and 2 s during it.
  EXPECT_NEAR(eng::Time::UnscaledTime(), 2.5, 1e-4);

  eng::Time::SetTimeScale(2.0f);
  // 0.01 s at scale 2 is 0.02 s of game time, just enough for one fixed step.
  world.Frame(0.01f);
  EXPECT_FLOAT_EQ(clocks.updateDelta, 0.02f);
  EXPECT_EQ(clocks.fixedSteps, steps + 1);
}

TEST(Time, LongFrameIsCappedAndBadInputIsRefused) {
  eng::World world;
  Clocks& clocks = Install(world);
  // The cap holds for game time. The 16 steps of 0.02 s cover 0.32 s instead of the 250 steps that
  // 5 s would need, while the unscaled delta still reports the full 5 s.
  world.Frame(5.0f);
  EXPECT_FLOAT_EQ(clocks.updateDelta, world.GetTime().maximumDeltaTime);
  EXPECT_EQ(clocks.fixedSteps, 16);
  EXPECT_FLOAT_EQ(clocks.unscaledDelta, 5.0f);

  eng::LogCapture log;
  eng::Time::SetTimeScale(-1.0f);
  EXPECT_EQ(eng::Time::TimeScale(), 0.0f);
  // Frames of zero length could never add up to one second, so the call is refused and the count
  // stays at the one frame run above.
  world.Advance(1.0f, 0.0f);
  EXPECT_EQ(eng::Time::FrameCount(), 1);
  EXPECT_TRUE(
      log.Contains(eng::LogLevel::Error, "Time::SetTimeScale: negative or invalid scale (-1), using 0"));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "World::Advance: frame time must be positive (0)"));
}

TEST(WallClock, FakeClockStandsStillUntilAdvancedAndRestoresTheSystemClock) {
  const auto start = std::chrono::sys_days{std::chrono::year{2024} / 3 / 1} + 10h;
  {
    eng::FakeWallClock fake(start);
    EXPECT_EQ(eng::WallClock::Now(), start);
    fake.Advance(90min);
    EXPECT_EQ(eng::WallClock::Now(), start + 90min);
    // The clock may be set backwards. Here it crosses a month's end, from 1 March to 29 February,
    // as 2024 is a leap year.
    fake.Set(start - 24h);
    EXPECT_EQ(eng::WallClock::Now(), start - 24h);
    {
      // Fake clocks nest. The inner one hides the outer one for this block, and then the outer
      // time, as last set, must be back.
      const eng::FakeWallClock inner(start + 1h);
      EXPECT_EQ(eng::WallClock::Now(), start + 1h);
    }
    EXPECT_EQ(eng::WallClock::Now(), start - 24h) << "the inner clock did not hand back the outer one";
  }
  const auto gap = eng::WallClock::Now() - std::chrono::system_clock::now();
  // The two clocks are read one after the other, so they can't match exactly. A minute is ample,
  // since a fake time left in place would normally be far off.
  EXPECT_LT(std::chrono::abs(gap), 1min);
}

}  // namespace
