// The time walk of tweens and sequences: passes, delays, callbacks in order, rewinds.
//
// A record's `elapsed` is its local time (delay included). Moving it forwards fires callbacks;
// moving it backwards (yoyo legs of a sequence, rewinds) only restores values.
#include <algorithm>
#include <cmath>
#include <limits>

#include "eng/core/log.h"
#include "tween_core.h"

namespace eng::detail {
namespace {
// Frame times are floats summed in doubles; this much short of an end still counts as the end.
constexpr double kTimeEps = 1e-6;

// Only odd passes of a yoyo run backwards: 0 and 2 go forwards, 1 and 3 go back.
bool LegForward(const TweenRecord& r, int loop) {
  return !(r.loopType == LoopType::Yoyo && (loop & 1));
}
}  // namespace

// The delay counts once, not per pass: delay 1, duration 2 and 3 loops give 7. Endless records
// return infinity, which leaves the clamp in `Goto` without an upper limit.
double TweenCore::Total(const TweenRecord& r) {
  if (r.loops < 0) return std::numeric_limits<double>::infinity();
  return r.delay + r.duration * r.loops;
}

// Splits a time without its delay into a pass and a share of that pass. With duration 2 and 3
// loops, t = 5 gives pass 2 at 0.5, while t = 6 gives pass 2 at 1 and finished, not a pass 3 at 0.
void TweenCore::Locate(const TweenRecord& r, double t, int& loop, double& frac, bool& finished) {
  const int passes = std::max(r.loops, 1);
  // Testing for zero length first also protects the division below. An endless record of zero
  // length lands on pass 0 at its end and is not finished.
  if (r.duration <= 0 || (r.loops > 0 && t >= r.duration * r.loops - kTimeEps)) {
    loop = passes - 1;
    frac = 1;
    finished = r.loops > 0;
    return;
  }
  // Callers let t fall short of the delay by `kTimeEps`, so it can be slightly negative here.
  const double q = std::max(t, 0.0) / r.duration;
  const double whole = std::floor(q);
  // Converting a double beyond the int range is undefined, so an enormous pass number is capped
  // first.
  loop = whole >= static_cast<double>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max() - 1
                                                                       : static_cast<int>(whole);
  frac = q - whole;
  finished = false;
}

// A silent move still sets `startFired`, so OnStart is not made up for later. The callback may
// kill the record, hence the result.
bool TweenCore::BeginPlay(TweenRecord& r, bool forward, bool silent) {
  if (!forward || r.startFired) return true;
  r.startFired = true;
  if (!silent) Fire(r, kOnStart);
  return r.alive;
}

void TweenCore::Goto(TweenRecord& r, double t, bool silent) {
  const double total = Total(r);
  t = std::clamp(t, 0.0, total);
  // Compared before `elapsed` is overwritten. An unchanged time counts as forwards, so a first
  // step to time 0 can still start the record.
  const bool forward = t >= r.elapsed;
  r.elapsed = t;
  if (r.muted) {
    // A muted record still completes on time, which lets the owning sequence skip it like any
    // finished child.
    r.complete = t >= total - kTimeEps;
    return;
  }
  if (r.kind == TweenKind::Sequence) {
    GotoSequence(r, t, forward, silent);
  } else {
    GotoTween(r, t, forward, silent);
  }
}

void TweenCore::GotoTween(TweenRecord& r, double t, bool forward, bool silent) {
  if (t < r.delay - kTimeEps) {
    // Going back into the delay restores the start value, but only if one was ever read.
    if (!forward && r.captured) {
      Apply(r, 0, 0.0);
      r.complete = false;
      r.loopsDone = 0;
    }
    return;
  }
  // Start values are read on the first step past the delay, not at creation. This must precede
  // `Locate`, since `Capture` may change `loops`.
  if (!r.captured && !Capture(r)) return;
  if (!BeginPlay(r, forward, silent)) return;
  int loop;
  double frac;
  bool finished;
  Locate(r, t - r.delay, loop, frac, finished);
  if (!Apply(r, loop, frac) || !r.alive || r.muted) return;
  if (!silent) {
    Fire(r, kOnUpdate);
    if (!r.alive) return;
  }
  const int done = finished ? r.loops : loop;
  if (!forward) {
    r.loopsDone = done;
    r.complete = finished;
    return;
  }
  // A long frame can cross several passes, and each gets its own OnStepComplete: going from
  // `loopsDone` 1 to pass 3 fires twice, with the count at 2 and then 3.
  while (r.loopsDone < done) {
    ++r.loopsDone;
    if (!silent) {
      Fire(r, kOnStepComplete);
      if (!r.alive) return;
    }
  }
  if (finished && !r.complete) {
    // Set before the callbacks run, so they already see the tween as complete.
    r.complete = true;
    if (silent) return;
    if (r.action) {
      r.action();
      if (!r.alive) return;
    }
    Fire(r, kOnComplete);
  }
}

void TweenCore::GotoSequence(TweenRecord& r, double t, bool forward, bool silent) {
  if (!TargetAlive(r)) {
    LoseTarget(r);
    return;
  }
  if (t < r.delay - kTimeEps) {
    if (!forward && r.captured) {
      ResetItems(r, true);
      r.curLoop = 0;
      r.loopsDone = 0;
      r.complete = false;
    }
    return;
  }
  if (!r.captured) {
    r.captured = true;
    // Such a sequence would never be reported as finished by `Locate`, so it is cut to one pass
    // before the first call.
    if (r.duration <= 0 && r.loops < 0) {
      Log::Warning("TweenSequence: an empty sequence cannot loop for ever; it plays once");
      r.loops = 1;
    }
  }
  if (!BeginPlay(r, forward, silent)) return;
  int loop;
  double frac;
  bool finished;
  Locate(r, t - r.delay, loop, frac, finished);
  if (forward) {
    PlayLoops(r, loop, frac, finished, silent);
    return;
  }
  if (loop == r.curLoop) {
    // On a backward yoyo leg, turning time back moves the timeline position up. `MoveTimeline`
    // then takes its forward branch, and the silent flag keeps callbacks quiet.
    const double f = LegForward(r, loop) ? frac : 1.0 - frac;
    MoveTimeline(r, r.duration * EaseValue(r.ease, static_cast<float>(f)), true);
  } else {
    // Back across a pass boundary: start over and replay silently up to the new time.
    ResetItems(r, true);
    r.curLoop = 0;
    r.loopsDone = 0;
    r.complete = false;
    PlayLoops(r, loop, frac, finished, true);
  }
  r.loopsDone = finished ? r.loops : loop;
  r.complete = finished;
}

// Runs every pass boundary between `curLoop` and `loop` in order, then places the timeline inside
// the last pass. Stepping over a boundary directly would leave items short of their end values and
// skip their callbacks.
void TweenCore::PlayLoops(TweenRecord& r, int loop, double frac, bool finished, bool silent) {
  while (r.curLoop < loop) {
    MoveTimeline(r, LegForward(r, r.curLoop) ? r.duration : 0.0, silent);
    if (!r.alive) return;
    ++r.loopsDone;
    if (!silent) {
      Fire(r, kOnStepComplete);
      if (!r.alive) return;
    }
    ++r.curLoop;
    // Entering a backward leg resets nothing: `timelinePos` has to stay at the far end so that the
    // next move walks down from there. Incremental sequences restart like Restart ones.
    if (r.loopType != LoopType::Yoyo) {
      ResetItems(r, true);
    } else if (LegForward(r, r.curLoop)) {
      // The backward leg already put every value back; only the flags start over.
      ResetItems(r, false);
    }
  }
  // On yoyo pass 1 of a 4 second timeline, `frac` 0.25 becomes 0.75, which is position 3 with a
  // linear ease.
  const double f = LegForward(r, loop) ? frac : 1.0 - frac;
  MoveTimeline(r, r.duration * EaseValue(r.ease, static_cast<float>(f)), silent);
  if (!r.alive) return;
  if (!silent) {
    Fire(r, kOnUpdate);
    if (!r.alive) return;
  }
  // The loop above stops at the last pass, so that pass is counted and reported here.
  if (finished && !r.complete) {
    r.loopsDone = r.loops;
    r.complete = true;
    if (silent) return;
    Fire(r, kOnStepComplete);
    if (!r.alive) return;
    Fire(r, kOnComplete);
  }
}

void TweenCore::MoveTimeline(TweenRecord& r, double position, bool silent) {
  position = std::max(position, 0.0);
  if (position >= r.timelinePos) {
    r.timelinePos = position;
    // Items are sorted by start time, so everything from the first one not reached yet is later.
    for (size_t i = 0; i < r.items.size(); ++i) {
      SequenceItem& item = r.items[i];
      // An item at 1.5 is reached by position 2.0 and its child is sent to local time 0.5; an item
      // at 2.5 ends the walk.
      if (position < item.at - kTimeEps) break;
      if (item.child == 0) {
        if (item.fired) continue;
        item.fired = true;
        if (!silent && item.callback) {
          item.callback();
          if (!r.alive) return;
        }
        continue;
      }
      TweenRecord& child = At(item.child);
      if (child.complete) continue;
      Goto(child, position - item.at, silent);
      if (!r.alive) return;
    }
    return;
  }
  r.timelinePos = position;
  // Backwards in reverse order, so the earliest item's start value is the one left standing.
  for (size_t i = r.items.size(); i-- > 0;) {
    SequenceItem& item = r.items[i];
    if (item.child == 0) {
      if (position < item.at - kTimeEps) item.fired = false;
      continue;
    }
    TweenRecord& child = At(item.child);
    const double local = std::max(position - item.at, 0.0);
    // Children that have not run past `local` are left alone, so one that was never reached does
    // not get its start values read by a rewind.
    if (child.elapsed > local) Goto(child, local, true);
    if (!r.alive) return;
  }
}

void TweenCore::ResetItems(TweenRecord& r, bool applyStart) {
  // Walks backwards so that, when several items drive one property, the earliest start value is
  // written last.
  for (size_t i = r.items.size(); i-- > 0;) {
    SequenceItem& item = r.items[i];
    item.fired = false;
    if (item.child != 0) ResetRecord(At(item.child), applyStart);
    if (!r.alive) return;
  }
  r.timelinePos = 0;
}

void TweenCore::ResetRecord(TweenRecord& r, bool applyStart) {
  if (r.kind == TweenKind::Sequence) {
    ResetItems(r, applyStart);
    r.curLoop = 0;
  } else if (applyStart && r.captured && !r.muted && (r.startFired || r.elapsed > 0)) {
    if (!Apply(r, 0, 0.0)) return;
  }
  r.elapsed = 0;
  r.loopsDone = 0;
  r.complete = false;
  r.startFired = false;
}

}  // namespace eng::detail
