// Value tweens on the fake clock: timing, eases, delays, loops, time scale, callbacks, controls,
// handles after the end, target safety and the pool.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <utility>

#include "eng/core/log.h"
#include "eng/core/time.h"
#include "eng/tween/tween.h"
#include "eng/tween/value_tweens.h"
#include "tween_fixture.h"

namespace {

using tween_test::TweenFixture;

// Drives single value tweens frame by frame and checks the values they write, the callbacks they
// fire and what their handles report. FloatTo ties a tween to the shared float, so a test sets
// that float, builds the tween, runs 0.1 s frames and reads the float back. The start value is
// read when the tween starts, not when it is built, so what the float holds at that moment
// matters. A finished tween is killed unless auto-kill is off, and tests that replay one turn it
// off first.
class ValueTween : public TweenFixture {
 protected:
  // Sets no ease, so the tween follows the default OutQuad; tests that check values part-way set
  // Linear to keep the numbers simple.
  eng::Tween FloatTo(float end, float duration) {
    return eng::TweenFloat([this] { return value; }, [this](float v) { value = v; }, end, duration);
  }
  float value = 0.0f;
};

TEST_F(ValueTween, StartsTheFrameAfterCreationAndLandsOnTheEndAtItsDuration) {
  eng::Tween tw = FloatTo(10.0f, 1.0f).SetEase(eng::Ease::Linear);
  EXPECT_EQ(value, 0.0f);
  Frames(1);
  EXPECT_NEAR(value, 1.0f, 1e-4f);
  Frames(8);
  EXPECT_NEAR(value, 9.0f, 1e-4f);
  EXPECT_TRUE(tw.IsActive());
  Frames(1);
  // Compared exactly: the last update must write the end value itself, not a sum that comes close
  // to it.
  EXPECT_EQ(value, 10.0f);
  EXPECT_FALSE(tw.IsActive());
}

TEST_F(ValueTween, CreatedDuringAFrameWaitsForTheNextOne) {
  // Made in a component's Update, before this frame's tween phase runs.
  struct Starter : eng::Behaviour {
    std::function<void()> once;
    void Update() override {
      // Empties the member before calling, so the function runs in one frame only. The callable
      // returned by exchange lives until the end of the statement, which keeps it valid during the
      // call.
      if (once) std::exchange(once, nullptr)();
    }
  };
  eng::Tween tw;
  object->AddComponent<Starter>()->once = [&] { tw = FloatTo(5.0f, 1.0f).SetEase(eng::Ease::Linear); };
  // Update creates the tween early in this frame, and the tween phase that follows must leave it
  // alone.
  Frames(1);
  ASSERT_TRUE(tw.IsActive());
  EXPECT_EQ(value, 0.0f);
  Frames(1);
  // Exactly one frame of progress: 0.1 of the way to 5.
  EXPECT_NEAR(value, 0.5f, 1e-4f);
}

TEST_F(ValueTween, EasesShapeTheMidpointAndTheDefaultIsOutQuad) {
  struct Case {
    bool setEase;
    eng::Ease ease;
    float atHalf;
  };
  // The first case sets no ease, so its Linear is only a label in failure messages; 0.75 is
  // OutQuad at one half, 1 - 0.5 * 0.5.
  const Case cases[] = {{false, eng::Ease::Linear, 0.75f},
                        {true, eng::Ease::OutCubic, 0.875f},
                        {true, eng::Ease::InExpo, 0.03125f},
                        {true, eng::Ease::OutBack, 1.0876975f}};
  for (const Case& c : cases) {
    value = 0.0f;
    eng::Tween tw = FloatTo(1.0f, 1.0f);
    if (c.setEase) tw.SetEase(c.ease);
    Frames(5);
    EXPECT_NEAR(value, c.atHalf, 1e-4f) << eng::EaseName(c.ease);
    // Runs the tween to its end, so it no longer writes to the shared float when the next case
    // resets it.
    Frames(5);
    EXPECT_EQ(value, 1.0f);
  }
}

TEST_F(ValueTween, DelayHoldsTheStartAndReadsTheStartValueWhenItEnds) {
  eng::Tween tw = FloatTo(10.0f, 1.0f).SetEase(eng::Ease::Linear).SetDelay(0.5f);
  Frames(3);
  value = 4.0f;  // changed during the delay: the tween must start from here
  Frames(2);
  EXPECT_EQ(value, 4.0f);
  Frames(5);
  // Halfway from 4 to 10. Had the start been read at creation, this would be 5.
  EXPECT_NEAR(value, 7.0f, 1e-4f);
  Frames(5);
  EXPECT_EQ(value, 10.0f);
  EXPECT_FALSE(tw.IsActive());
}

TEST_F(ValueTween, LoopTypesRestartYoyoAndIncrement) {
  struct Case {
    eng::LoopType type;
    // Restart and Yoyo both pass 5 here, one going up and one coming back; only atEnd tells them
    // apart. Incremental adds the second pass to the first, 10 + 5.
    float afterOneAndAHalf;
    float atEnd;
  };
  const Case cases[] = {{eng::LoopType::Restart, 5.0f, 10.0f},
                        {eng::LoopType::Yoyo, 5.0f, 0.0f},
                        {eng::LoopType::Incremental, 15.0f, 20.0f}};
  for (const Case& c : cases) {
    value = 0.0f;
    int steps = 0;
    int completes = 0;
    FloatTo(10.0f, 1.0f)
        .SetEase(eng::Ease::Linear)
        .SetLoops(2, c.type)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++completes; });
    Frames(15);
    EXPECT_NEAR(value, c.afterOneAndAHalf, 1e-4f) << static_cast<int>(c.type);
    EXPECT_EQ(steps, 1);
    Frames(5);
    EXPECT_EQ(value, c.atEnd) << static_cast<int>(c.type);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(completes, 1);
  }
}

TEST_F(ValueTween, InfiniteLoopsNeverCompleteUntilAskedToAndThenFinishTheirPass) {
  int completes = 0;
  eng::Tween tw =
      FloatTo(1.0f, 1.0f).SetEase(eng::Ease::Linear).SetLoops(-1).OnComplete([&] { ++completes; });
  // 5.3 s make five full passes and 0.3 of the sixth.
  Frames(53);
  EXPECT_TRUE(tw.IsPlaying());
  EXPECT_EQ(tw.CompletedLoops(), 5);
  EXPECT_NEAR(value, 0.3f, 1e-4f);
  EXPECT_EQ(tw.Duration(), std::numeric_limits<float>::infinity());
  // An endless tween has no last pass, so Complete jumps to the end of the current one and ends
  // there.
  tw.Complete();
  EXPECT_EQ(value, 1.0f);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(tw.IsActive());
}

TEST_F(ValueTween, UnscaledTweensRunWhileGameTimeIsStopped) {
  float real = 0.0f;
  // SetUpdate(true) puts this tween on unscaled time; the one below stays on game time for
  // comparison.
  eng::TweenFloat([&] { return real; }, [&](float v) { real = v; }, 1.0f, 1.0f)
      .SetEase(eng::Ease::Linear)
      .SetUpdate(true);
  FloatTo(1.0f, 1.0f).SetEase(eng::Ease::Linear);
  eng::Time::SetTimeScale(0.0f);
  Frames(5);
  EXPECT_NEAR(real, 0.5f, 1e-4f);
  EXPECT_EQ(value, 0.0f);
  eng::Time::SetTimeScale(0.5f);
  // Two frames add 0.2 real seconds but 0.1 game seconds, so one value goes from 0.5 to 0.7 and
  // the other from 0 to 0.1.
  Frames(2);
  EXPECT_NEAR(real, 0.7f, 1e-4f);
  EXPECT_NEAR(value, 0.1f, 1e-4f);
}

TEST_F(ValueTween, CallbacksFireInOrderOncePerEvent) {
  FloatTo(1.0f, 0.3f)
      .OnStart([&] { log.push_back("start"); })
      .OnUpdate([&] { log.push_back("update"); })
      .OnStepComplete([&] { log.push_back("step"); })
      .OnComplete([&] { log.push_back("complete"); })
      .OnKill([&] { log.push_back("kill"); });
  // The tween needs three frames, hence three updates; the two spare frames show that nothing
  // fires after the kill.
  Frames(5);
  EXPECT_EQ(log,
            (std::vector<std::string>{"start", "update", "update", "update", "step", "complete", "kill"}));
}

TEST_F(ValueTween, CompletedOrKilledAtOnceNeverRuns) {
  int updates = 0;
  int completes = 0;
  eng::Tween done = FloatTo(10.0f, 1.0f).OnUpdate([&] { ++updates; }).OnComplete([&] { ++completes; });
  done.Complete();
  EXPECT_EQ(value, 10.0f);
  EXPECT_EQ(completes, 1);
  // Moves the float away from both end values, so a later write by either tween would show.
  value = 3.0f;
  eng::Tween killed = FloatTo(-10.0f, 1.0f).OnUpdate([&] { ++updates; });
  killed.Kill();
  Frames(20);
  EXPECT_EQ(value, 3.0f);
  EXPECT_EQ(updates, 1);  // the one update Complete made
  EXPECT_EQ(completes, 1);
}

TEST_F(ValueTween, PauseRewindRestartAndCompleteKeepTheirPromises) {
  eng::Tween tw = FloatTo(10.0f, 1.0f).SetEase(eng::Ease::Linear).SetAutoKill(false);
  Frames(3);
  tw.Pause();
  Frames(3);
  EXPECT_NEAR(value, 3.0f, 1e-4f);
  EXPECT_FALSE(tw.IsPlaying());
  tw.TogglePause();
  Frames(2);
  EXPECT_NEAR(value, 5.0f, 1e-4f);
  // Elapsed leaves out the three paused frames: 3 + 2 frames played.
  EXPECT_NEAR(tw.Elapsed(), 0.5f, 1e-4f);

  // Rewind writes the start value at once and leaves the tween paused, so the frames after it
  // change nothing.
  tw.Rewind();
  EXPECT_EQ(value, 0.0f);
  EXPECT_FALSE(tw.IsPlaying());
  Frames(2);
  EXPECT_EQ(value, 0.0f);

  tw.Restart();
  Frames(4);
  EXPECT_NEAR(value, 4.0f, 1e-4f);
  tw.Complete();
  EXPECT_EQ(value, 10.0f);
  EXPECT_TRUE(tw.IsActive());  // auto-kill off keeps it
  EXPECT_TRUE(tw.IsComplete());
  // A kept tween that has finished stays at its end on Play; only Restart runs it again.
  tw.Play();
  Frames(3);
  EXPECT_EQ(value, 10.0f);  // Play does not restart a finished tween
  tw.Restart();
  Frames(1);
  EXPECT_NEAR(value, 1.0f, 1e-4f);
}

TEST_F(ValueTween, DeadHandlesDoNothingEvenWhenTheSlotIsReused) {
  eng::Tween old = FloatTo(1.0f, 0.1f);
  Frames(2);
  ASSERT_FALSE(old.IsActive());
  float other = 0.0f;
  eng::Tween fresh = eng::TweenFloat([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f);
  Frames(1);  // the old record is free and may now back the new tween
  // These calls go through a handle whose tween has ended. If the slot is reused, they must not
  // reach the tween that now lives in it.
  old.Pause();
  old.Kill();
  old.Complete();
  EXPECT_TRUE(fresh.IsPlaying());
  // Complete on the wrong tween would have written 1.0 here; after one frame OutQuad is at 0.19.
  EXPECT_LT(other, 1.0f);
  EXPECT_FALSE(old.IsPlaying());
  EXPECT_EQ(old.Duration(), 0.0f);
  eng::Tween none;
  none.Kill();
  EXPECT_FALSE(none);
}

TEST_F(ValueTween, RelativeAndFromResolveAgainstTheCurrentValue) {
  value = 2.0f;
  FloatTo(3.0f, 1.0f).SetRelative();
  Frames(10);
  EXPECT_EQ(value, 5.0f);

  value = 2.0f;
  // From swaps the direction: the given 8 becomes the start and the current 2 the end, so the
  // halfway value is 5.
  FloatTo(8.0f, 1.0f).SetEase(eng::Ease::Linear).From();
  EXPECT_EQ(value, 8.0f);  // applied at once
  Frames(5);
  EXPECT_NEAR(value, 5.0f, 1e-4f);
  Frames(5);
  EXPECT_EQ(value, 2.0f);
}

TEST_F(ValueTween, KeptCounterTweenIsReAimedFromWhatItShows) {
  int shown = 0;
  int target = 0;
  eng::Tween counter = eng::TweenInt([&] { return shown; }, [&](int v) { shown = v; }, 0, 0.3f)
                           .SetEase(eng::Ease::Linear)
                           .SetAutoKill(false)
                           .OnComplete([&] { shown = target; });
  // Lets the first run, from 0 to 0, finish, so the tween is re-aimed from its finished state.
  Frames(3);
  target = 100;
  // Play alone does not restart a finished tween, so ChangeValues also has to set it back to its
  // beginning.
  counter.ChangeValues(shown, target).Play();
  Frames(1);
  // A third of the way from 0 to 100, as a whole number.
  EXPECT_EQ(shown, 33);
  Frames(2);
  EXPECT_EQ(shown, 100);
  target = 250;
  counter.ChangeValues(shown, target).Play();
  Frames(2);
  // The second run starts from the 100 on display: 100 + 150 * 2 / 3 = 200.
  EXPECT_EQ(shown, 200);
  Frames(1);
  EXPECT_EQ(shown, 250);
  eng::LogCapture capture;
  // Floats given to an int tween are logged as a mismatch.
  counter.ChangeValues(1.0f, 2.0f);
  EXPECT_TRUE(capture.Contains("Tween::ChangeValues: the values do not match the tween's value type"));
}

TEST_F(ValueTween, TargetKeyedTweensDieWithTheirTargetAndByKill) {
  struct Holder : eng::Behaviour {
    float level = 0.0f;
  };
  auto* holder = object->AddComponent<Holder>();
  eng::Ref<Holder> ref(holder);
  int touched = 0;
  int callbacks = 0;
  // Passing the holder as target ties the tween to its life. Once the object is destroyed the
  // getter and setter are not called again, so ref is not followed to a dead component.
  eng::Tween tw = eng::TweenFloat([ref] { return ref->level; },
                                  [ref, &touched](float v) {
                                    ++touched;
                                    ref->level = v;
                                  },
                                  1.0f, 1.0f, holder)
                      .OnComplete([&] { ++callbacks; })
                      .OnKill([&] { ++callbacks; });
  Frames(2);
  ASSERT_EQ(touched, 2);
  eng::DestroyImmediate(object);
  Frames(5);
  EXPECT_EQ(touched, 2);
  // Losing the target ends the tween silently, without OnComplete or OnKill.
  EXPECT_EQ(callbacks, 0);
  EXPECT_FALSE(tw.IsActive());

  int key = 0;
  int other = 0;
  eng::Tween a = FloatTo(1.0f, 1.0f).SetTarget(&key);
  eng::Tween b = FloatTo(1.0f, 1.0f).SetTarget(&key);
  eng::Tween c = FloatTo(1.0f, 1.0f).SetTarget(&other);
  eng::Tween untargeted = FloatTo(1.0f, 1.0f);
  EXPECT_EQ(eng::PlayingTweensOf(&key), 2);
  EXPECT_EQ(eng::KillTweensOf(&key), 2);
  // Null is not a key for "no target": the untargeted tween below survives this call.
  EXPECT_EQ(eng::KillTweensOf(nullptr), 0);
  EXPECT_FALSE(a.IsActive());
  EXPECT_FALSE(b.IsActive());
  EXPECT_TRUE(c.IsActive());
  EXPECT_TRUE(untargeted.IsActive());
}

TEST_F(ValueTween, KillWithCompleteAppliesTheEnd) {
  int key = 0;
  FloatTo(6.0f, 1.0f).SetTarget(&key);
  Frames(2);
  // With true, the tween is brought to its end value before it goes, though only 0.2 s of its
  // second have run.
  eng::KillTweensOf(&key, true);
  EXPECT_EQ(value, 6.0f);
}

TEST_F(ValueTween, CallbacksMayControlTheirOwnTween) {
  // Completing itself from OnUpdate runs after the update, once.
  int completes = 0;
  // Declared before it is assigned, so the callback can capture the handle by reference and finds
  // it filled in when it runs.
  eng::Tween self;
  self = FloatTo(1.0f, 1.0f).OnUpdate([&] { self.Complete(); }).OnComplete([&] { ++completes; });
  Frames(1);
  EXPECT_EQ(value, 1.0f);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(self.IsActive());

  // Restarting from OnComplete keeps it alive and looping by hand.
  value = 0.0f;
  int rounds = 0;
  eng::Tween again;
  again = FloatTo(1.0f, 0.2f).SetEase(eng::Ease::Linear).OnComplete([&] {
    // Rounds 1 and 2 restart the tween. Round 3 does not, so auto-kill then removes it after six
    // of the ten frames.
    if (++rounds < 3) again.Restart();
  });
  Frames(10);
  EXPECT_EQ(rounds, 3);
  EXPECT_FALSE(again.IsActive());

  // Killing itself inside OnUpdate stops at once.
  int updates = 0;
  eng::Tween killer;
  killer = FloatTo(1.0f, 1.0f).OnUpdate([&] {
    ++updates;
    killer.Kill();
  });
  Frames(3);
  EXPECT_EQ(updates, 1);
}

TEST_F(ValueTween, DelayedCallFiresOnceOnGameTimeAndCanBeCancelled) {
  int fired = 0;
  eng::DelayedCall(0.5f, [&] { ++fired; });
  // Adds 100 rather than 1, so a call that fired despite the kill could not be mistaken for the
  // other one.
  eng::Tween cancelled = eng::DelayedCall(0.2f, [&] { fired += 100; });
  Frames(1);
  cancelled.Kill();
  eng::Time::SetTimeScale(0.0f);
  Frames(10);
  EXPECT_EQ(fired, 0);
  eng::Time::SetTimeScale(1.0f);
  // Game time stands at 0.1 from before the stop plus 0.3 now, one frame short of 0.5.
  Frames(3);
  EXPECT_EQ(fired, 0);
  Frames(1);
  EXPECT_EQ(fired, 1);
  Frames(10);
  EXPECT_EQ(fired, 1);
}

TEST_F(ValueTween, BadInputLogsAndFallsBackSafely) {
  eng::LogCapture capture;
  eng::Tween noSetter = eng::TweenFloat([] { return 0.0f; }, nullptr, 1.0f, 1.0f);
  EXPECT_FALSE(noSetter);
  EXPECT_TRUE(capture.Contains("TweenFloat: the getter and the setter must both be given"));
  // Each bad number falls back on its own, leaving a tween with no duration, no delay and one
  // loop, which lands on 4 in its first frame. For loops, -1 means endless, so the test uses -5.
  eng::Tween negative = FloatTo(4.0f, -1.0f).SetDelay(-2.0f).SetLoops(-5);
  EXPECT_TRUE(capture.Contains("TweenFloat: bad duration (-1), using 0"));
  EXPECT_TRUE(capture.Contains("Tween::SetDelay: bad delay (-2), using 0"));
  EXPECT_TRUE(capture.Contains("Tween::SetLoops: bad loop count (-5), using 1"));
  Frames(1);
  EXPECT_EQ(value, 4.0f);
  EXPECT_FALSE(negative.IsActive());
}

TEST_F(ValueTween, RecordsArePooledAndReused) {
  system.SetCapacity(200, 125);
  const int reserved = system.Capacity();
  // 325 is the sum of the two capacities asked for; the pool may reserve more.
  EXPECT_GE(reserved, 325);
  for (int round = 0; round < 5; ++round) {
    // Each round fits into the reserve, but five rounds make 1500 tweens, so the capacity can stay
    // the same only if ended records are used again.
    for (int i = 0; i < 300; ++i) FloatTo(1.0f, 0.05f);
    // The tweens end in the first frame; after the second, none may still be counted as live.
    Frames(2);
    EXPECT_EQ(system.LiveCount(), 0);
  }
  EXPECT_EQ(system.Capacity(), reserved);
}

}  // namespace
