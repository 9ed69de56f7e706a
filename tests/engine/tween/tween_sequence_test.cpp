// Sequences: layout timing, callback order, replay after rewind, Complete running every step,
// ownership of nested tweens, loops and kill by target.
#include <gtest/gtest.h>

#include <map>

#include "eng/core/log.h"
#include "eng/tween/tween_sequence.h"
#include "eng/tween/value_tweens.h"
#include "tween_fixture.h"

namespace {

using tween_test::TweenFixture;

// Checks how a sequence places, runs, replays and kills the tweens and callbacks put into it.
// Channel makes tweens that drive named floats in a map, and Note makes callbacks; both append to
// the fixture's log, so a test can compare values at a given time as well as the order of events.
// Time moves only through Frames, at 0.1 s a frame. Sequences are built in full before their first
// frame, because later additions are refused.
class SequenceTest : public TweenFixture {
 protected:
  /// A linear tween of the named channel that logs "name:start" and "name:end".
  eng::Tween Channel(const std::string& name, float end, float duration) {
    // Reading through operator[] creates the entry at 0, so a channel that has no key in the map
    // has not even had its start value read. Tests use count() to prove that a step was never
    // reached.
    return eng::TweenFloat([this, name] { return values[name]; }, [this, name](float v) { values[name] = v; },
                           end, duration)
        .SetEase(eng::Ease::Linear)
        .OnStart([this, name] { log.push_back(name + ":start"); })
        .OnComplete([this, name] { log.push_back(name + ":end"); });
  }
  // The text is captured by copy, so the callback stays valid after the argument is gone.
  std::function<void()> Note(const std::string& text) {
    return [this, text] { log.push_back(text); };
  }
  std::map<std::string, float> values;
};

// Prepend shifts all that was laid out before it by 0.5: "a" runs 0.5..1.5, "b" 0.5..1.0, "d"
// 0.7..0.9 and "c" 2.0..3.0, which makes the duration 3.0.
TEST_F(SequenceTest, AppendJoinInsertAndIntervalsLayTheTimelineOut) {
  eng::TweenSequence seq = eng::Sequence()
                               .Append(Channel("a", 1.0f, 1.0f))  // 0..1
                               .Join(Channel("b", 1.0f, 0.5f))    // 0..0.5
                               .AppendInterval(0.5f)              // 1..1.5
                               .Append(Channel("c", 1.0f, 1.0f))  // 1.5..2.5
                               .Insert(0.2f, Channel("d", 1.0f, 0.2f))
                               .Prepend(Channel("p", 1.0f, 0.5f));  // everything moves 0.5 later
  EXPECT_FLOAT_EQ(seq.Duration(), 3.0f);
  Frames(5);
  EXPECT_FLOAT_EQ(values["p"], 1.0f);
  EXPECT_NEAR(values["a"], 0.0f, 1e-4f);
  Frames(2);  // 0.7: "d" (0.7..0.9) just starts
  EXPECT_NEAR(values["a"], 0.2f, 1e-4f);
  // 0.2 s into a 0.5 s tween is 0.4 of the way.
  EXPECT_NEAR(values["b"], 0.4f, 1e-4f);
  EXPECT_NEAR(values["d"], 0.0f, 1e-4f);
  Frames(3);  // 1.0
  EXPECT_FLOAT_EQ(values["b"], 1.0f);
  EXPECT_FLOAT_EQ(values["d"], 1.0f);
  Frames(8);  // 1.8: in the interval
  EXPECT_FLOAT_EQ(values["a"], 1.0f);
  // Uses count() because values["c"] would create the very entry whose absence is tested.
  EXPECT_EQ(values.count("c"), 0u);
  Frames(7);  // 2.5
  EXPECT_NEAR(values["c"], 0.5f, 1e-4f);
  Frames(5);
  EXPECT_FLOAT_EQ(values["c"], 1.0f);
  EXPECT_FALSE(seq.IsActive());
  // "a" and "b" start at the same moment and keep the order they were added in; the ends follow
  // their times, 0.9, 1.0 and 1.5.
  EXPECT_EQ(log, (std::vector<std::string>{"p:start", "p:end", "a:start", "b:start", "d:start", "d:end",
                                           "b:end", "a:end", "c:start", "c:end"}));
}

TEST_F(SequenceTest, CallbacksRunInTimelineOrderThenInTheOrderAdded) {
  // Callbacks take no time on the timeline, so the interval starts at 0.3 and the last callback
  // sits at 0.5. "a" was added before the callbacks at 0.3, so its end is logged ahead of them.
  eng::Sequence()
      .OnStart(Note("seq:start"))
      .AppendCallback(Note("cb@0"))
      .Append(Channel("a", 1.0f, 0.3f))
      .AppendCallback(Note("cb@0.3 first"))
      .InsertCallback(0.3f, Note("cb@0.3 second"))
      .InsertCallback(0.1f, Note("cb@0.1"))
      .AppendInterval(0.2f)
      .AppendCallback(Note("cb@0.5"))
      .OnComplete(Note("seq:end"));
  Frames(10);
  EXPECT_EQ(log, (std::vector<std::string>{"seq:start", "cb@0", "a:start", "cb@0.1", "a:end", "cb@0.3 first",
                                           "cb@0.3 second", "cb@0.5", "seq:end"}));
}

TEST_F(SequenceTest, BuiltPausedItReplaysFromTheStartAfterEveryRewind) {
  float scale = 0.0f;
  auto setScale = [this, &scale](float v) {
    scale = v;
    // Keeps three characters, so 0.300000 is logged as "0.3". The tween setters below do not log,
    // which leaves only the start and complete callbacks in the list.
    log.push_back("set " + std::to_string(v).substr(0, 3));
  };
  auto scaleTo = [&](float end, float duration, eng::Ease ease) {
    return eng::TweenFloat([&scale] { return scale; }, [&scale](float v) { scale = v; }, end, duration)
        .SetEase(ease);
  };
  // OnStart must set 0.3 before the first step reads its start value, or the step would grow from
  // whatever scale was left behind. Without SetAutoKill(false) the first completion would end the
  // sequence and leave nothing to rewind. The steps take 0..0.2 and 1.2..1.4, so one pass is 14
  // frames.
  eng::TweenSequence banner = eng::Sequence()
                                  .OnStart([&] { setScale(0.3f); })
                                  .Append(scaleTo(1.0f, 0.2f, eng::Ease::OutBack))
                                  .AppendInterval(1.0f)
                                  .Append(scaleTo(0.3f, 0.2f, eng::Ease::InExpo))
                                  .OnComplete([&] { setScale(0.0f); })
                                  .SetAutoKill(false)
                                  .Pause();
  Frames(5);
  EXPECT_EQ(scale, 0.0f);
  EXPECT_FALSE(banner.IsPlaying());
  for (int round = 0; round < 3; ++round) {
    log.clear();
    banner.Rewind();
    // Skipped in round 0, when nothing has played yet. Later rounds come here with the 0.0 that
    // OnComplete wrote, so 0.3 can only come from the rewind.
    if (round > 0) {
      EXPECT_NEAR(scale, 0.3f, 1e-6f) << "rewind must leave the first step's start value";
    }
    banner.Play();
    EXPECT_TRUE(banner.IsPlaying());
    Frames(2);
    EXPECT_NEAR(scale, 1.0f, 1e-4f) << round;
    Frames(9);
    EXPECT_NEAR(scale, 1.0f, 1e-4f) << round;
    // Frame 14 ends the last step at 0.3, and OnComplete then overwrites that with 0.0.
    Frames(3);
    EXPECT_EQ(scale, 0.0f) << round;
    EXPECT_FALSE(banner.IsPlaying());
    EXPECT_TRUE(banner.IsActive());
    EXPECT_EQ(log, (std::vector<std::string>{"set 0.3", "set 0.0"})) << round;
  }
  // Rewinding in the middle puts the first step's start value back.
  banner.Restart();
  Frames(1);
  // Halfway through OutBack the scale is about 0.3 + 0.7 * 1.088 = 1.06, so the rewind below has a
  // real change to undo.
  ASSERT_GT(scale, 0.3f);
  banner.Rewind();
  EXPECT_NEAR(scale, 0.3f, 1e-6f);
  EXPECT_FALSE(banner.IsPlaying());
}

TEST_F(SequenceTest, CompleteRunsEveryStepAndCallbackOnceInOrder) {
  eng::TweenSequence seq = eng::Sequence()
                               .OnStart(Note("seq:start"))
                               .Append(Channel("a", 2.0f, 1.0f))
                               .AppendCallback(Note("cb"))
                               .Append(Channel("b", 3.0f, 1.0f))
                               .Join(Channel("c", 4.0f, 2.0f))
                               .OnComplete(Note("seq:end"))
                               .OnKill(Note("seq:kill"))
                               .Pause();
  seq.Complete();
  EXPECT_EQ(values["a"], 2.0f);
  EXPECT_EQ(values["b"], 3.0f);
  EXPECT_EQ(values["c"], 4.0f);
  // Complete finishes each step before it starts the next: "b" ends before "c" starts, though both
  // begin at 1.0 on the timeline. The kill comes last, since auto-kill is on.
  EXPECT_EQ(log, (std::vector<std::string>{"seq:start", "a:start", "a:end", "cb", "b:start", "b:end",
                                           "c:start", "c:end", "seq:end", "seq:kill"}));
  EXPECT_FALSE(seq.IsActive());
  // Three seconds cover the whole timeline, so a step that was still due would add to the log.
  Frames(30);
  EXPECT_EQ(log.size(), 10u);

  // Part-way through, only what has not run yet runs.
  log.clear();
  values.clear();
  eng::TweenSequence later = eng::Sequence()
                                 .Append(Channel("x", 1.0f, 0.5f))
                                 .AppendCallback(Note("cb"))
                                 .Append(Channel("y", 1.0f, 0.5f));
  // At 0.7 "x" and the callback are done and "y" has started, so Complete adds only "y:end".
  Frames(7);
  later.Complete();
  EXPECT_EQ(values["y"], 1.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"x:start", "x:end", "cb", "y:start", "y:end"}));
}

TEST_F(SequenceTest, NestedTweensBelongToTheSequence) {
  eng::LogCapture capture;
  eng::Tween inner = Channel("a", 1.0f, 1.0f);
  eng::TweenSequence seq = eng::Sequence().Append(inner).Append(Channel("b", 1.0f, 1.0f));
  // None of these calls may reach a nested tween. The checks after five frames prove it: "a" is at
  // 0.5, neither stopped nor jumped to its end.
  inner.Kill();
  inner.Pause();
  inner.Complete();
  inner.SetLoops(3);
  EXPECT_TRUE(capture.Contains("Tween::SetLoops: the tween belongs to a sequence; loops unchanged"));
  Frames(5);
  EXPECT_NEAR(values["a"], 0.5f, 1e-4f);
  EXPECT_TRUE(inner.IsActive());
  EXPECT_TRUE(inner.IsPlaying());
  // The refused tween adds nothing, so the new sequence has no length.
  EXPECT_FALSE(eng::Sequence().Append(inner).Duration() > 0.0f);
  EXPECT_TRUE(capture.Contains("TweenSequence::Append: the tween already belongs to a sequence"));

  // Killing the owner takes its nested tweens along and leaves their values where they were: "a"
  // stays at 0.5 and "b" is never read.
  seq.Kill();
  EXPECT_FALSE(inner.IsActive());
  Frames(10);
  EXPECT_NEAR(values["a"], 0.5f, 1e-4f);
  EXPECT_EQ(values.count("b"), 0u);
}

TEST_F(SequenceTest, ItemsCanOnlyBeAddedBeforeItRuns) {
  eng::LogCapture capture;
  eng::TweenSequence seq = eng::Sequence().Append(Channel("a", 1.0f, 1.0f));
  // A single frame is enough to close the sequence to new items.
  Frames(1);
  eng::Tween late = Channel("late", 1.0f, 0.2f);
  seq.Append(late);
  EXPECT_TRUE(
      capture.Contains("TweenSequence::Append: the sequence has already run; add items before it starts"));
  Frames(2);
  EXPECT_FLOAT_EQ(values["late"], 1.0f);  // refused, so it ran on its own
  EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);

  // The opposite case: the sequence is new, but the tween has already had a frame of its own.
  eng::Tween running = Channel("r", 1.0f, 1.0f);
  Frames(1);
  eng::Sequence().Append(running);
  EXPECT_TRUE(capture.Contains(
      "TweenSequence::Append: the tween has already run; only tweens that have not started can be added"));
}

TEST_F(SequenceTest, LoopsRestartOrPlayTheTimelineBackwards) {
  int steps = 0;
  eng::Sequence()
      .Append(Channel("a", 1.0f, 0.5f))
      .AppendCallback(Note("cb"))
      .Append(Channel("b", 1.0f, 0.5f))
      .SetLoops(2, eng::LoopType::Yoyo)
      .OnStepComplete([&] { ++steps; });
  // The second pass runs the timeline backwards: 1.3 maps to 0.7, which is 0.2 into "b", or 0.4 of
  // it.
  Frames(13);  // 1.3: on the way back, "b" is at 0.4
  EXPECT_NEAR(values["b"], 0.4f, 1e-4f);
  EXPECT_FLOAT_EQ(values["a"], 1.0f);
  Frames(7);
  EXPECT_FLOAT_EQ(values["a"], 0.0f);
  EXPECT_FLOAT_EQ(values["b"], 0.0f);
  EXPECT_EQ(steps, 2);
  // The callback runs on the way forward only; passing it backwards does not fire it again.
  EXPECT_EQ(std::count(log.begin(), log.end(), "cb"), 1);

  log.clear();
  values.clear();
  eng::Sequence().Append(Channel("a", 1.0f, 0.5f)).AppendCallback(Note("cb")).SetLoops(3);
  Frames(12);  // 1.2: third pass, "a" restarted from 0
  EXPECT_NEAR(values["a"], 0.4f, 1e-4f);
  // The callback sits at the end of each 0.5 s pass, so by 1.2 only two passes have reached it,
  // while "a" has started three times.
  EXPECT_EQ(std::count(log.begin(), log.end(), "cb"), 2);
  EXPECT_EQ(std::count(log.begin(), log.end(), "a:start"), 3);
}

TEST_F(SequenceTest, NestedSequencesAndDelaysShiftTheirChildren) {
  eng::TweenSequence inner = eng::Sequence().AppendInterval(0.2f).Append(Channel("in", 1.0f, 0.2f));
  eng::Sequence()
      .Append(Channel("a", 1.0f, 0.2f).SetDelay(0.1f))  // 0.1..0.3
      .Append(inner)                                    // 0.3..0.7, "in" at 0.5..0.7
      .SetDelay(0.2f);
  Frames(4);  // 0.4 on the clock, 0.2 on the timeline
  // "a" waits until 0.1 on the timeline and lasts 0.2, so at 0.2 it is halfway.
  EXPECT_NEAR(values["a"], 0.5f, 1e-4f);
  Frames(5);  // timeline 0.7
  EXPECT_NEAR(values["in"], 1.0f, 1e-4f);
  // One spare frame, so that rounding in the summed time cannot hold back the last "in:end".
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"a:start", "a:end", "in:start", "in:end"}));
}

TEST_F(SequenceTest, KilledByTargetWhenGivenOne) {
  // Only the address serves as the key; the value is not used.
  int key = 0;
  eng::TweenSequence seq = eng::Sequence().Append(Channel("a", 1.0f, 1.0f)).SetTarget(&key);
  eng::Tween loose = Channel("b", 1.0f, 1.0f).SetTarget(&key);
  eng::TweenSequence other = eng::Sequence().Append(Channel("c", 1.0f, 1.0f).SetTarget(&key));
  Frames(2);
  // Counts the sequence and the loose tween. The tween inside "other" has the same target but is
  // neither killed nor counted.
  EXPECT_EQ(eng::KillTweensOf(&key), 2);
  EXPECT_FALSE(seq.IsActive());
  EXPECT_FALSE(loose.IsActive());
  EXPECT_TRUE(other.IsActive());  // its nested tween is left to it
}

}  // namespace
