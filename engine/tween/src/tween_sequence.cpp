// Sequence handles: laying tweens, intervals and callbacks out on a timeline.
#include "eng/tween/tween_sequence.h"

#include <cmath>

#include "eng/core/log.h"
#include "tween_core.h"

namespace eng {

using detail::Lookup;
using detail::TweenCore;
using detail::TweenRecord;
using Placement = detail::TweenCore::Placement;

namespace {

// Validated seconds for a place on the timeline or an interval; bad values log and become 0.
double CheckedTime(const char* caller, float seconds) {
  // NaN and infinity fail `isfinite` and negatives fail the comparison, so the result is finite
  // and at least 0.
  if (std::isfinite(seconds) && seconds >= 0.0f) return seconds;
  Log::Error("{}: bad time ({}), using 0", caller, seconds);
  return 0.0;
}

// Shared by the four placement calls. A handle with no live record is ignored without a log, and
// the same handle comes back either way so calls can be chained.
TweenSequence Add(const TweenSequence& seq, Tween tween, Placement where, double at, const char* caller) {
  TweenCore* core = nullptr;
  if (TweenRecord* r = Lookup(seq.Id(), &core)) core->AddTween(*r, tween.Id(), where, at, caller);
  return seq;
}

TweenSequence Interval(const TweenSequence& seq, float seconds, bool prepend, const char* caller) {
  TweenCore* core = nullptr;
  // The time is checked only once the record is found, so a bad interval on a dead handle logs
  // nothing. `Insert` and `InsertCallback` check theirs before the lookup and log in both cases.
  if (TweenRecord* r = Lookup(seq.Id(), &core))
    core->AddInterval(*r, CheckedTime(caller, seconds), prepend, caller);
  return seq;
}

TweenSequence Call(const TweenSequence& seq, std::function<void()> fn, double at, const char* caller) {
  TweenCore* core = nullptr;
  if (TweenRecord* r = Lookup(seq.Id(), &core)) core->AddCallback(*r, std::move(fn), at, caller);
  return seq;
}

}  // namespace

TweenSequence TweenSequence::Append(Tween tween) const {
  return Add(*this, tween, Placement::Append, 0.0, "TweenSequence::Append");
}
TweenSequence TweenSequence::Join(Tween tween) const {
  return Add(*this, tween, Placement::Join, 0.0, "TweenSequence::Join");
}
TweenSequence TweenSequence::Insert(float atSeconds, Tween tween) const {
  return Add(*this, tween, Placement::Insert, CheckedTime("TweenSequence::Insert", atSeconds),
             "TweenSequence::Insert");
}
TweenSequence TweenSequence::Prepend(Tween tween) const {
  return Add(*this, tween, Placement::Prepend, 0.0, "TweenSequence::Prepend");
}
TweenSequence TweenSequence::AppendInterval(float seconds) const {
  return Interval(*this, seconds, false, "TweenSequence::AppendInterval");
}
TweenSequence TweenSequence::PrependInterval(float seconds) const {
  return Interval(*this, seconds, true, "TweenSequence::PrependInterval");
}
TweenSequence TweenSequence::AppendCallback(std::function<void()> fn) const {
  // The -1.0 cannot collide with a time from `InsertCallback`, because `CheckedTime` keeps those
  // at 0 or above.
  return Call(*this, std::move(fn), -1.0, "TweenSequence::AppendCallback");
}
TweenSequence TweenSequence::InsertCallback(float atSeconds, std::function<void()> fn) const {
  return Call(*this, std::move(fn), CheckedTime("TweenSequence::InsertCallback", atSeconds),
              "TweenSequence::InsertCallback");
}

// Asks `ActiveCore` to install the store if it is missing, so the first sequence needs no setup.
// The record starts with length 0 and no target; without a running world the caller gets a default
// handle.
TweenSequence Sequence() {
  TweenCore* core = detail::ActiveCore(true);
  if (!core) {
    Log::Error("Sequence: no world is running");
    return {};
  }
  return TweenSequence(core->Create(detail::TweenKind::Sequence, 0.0, {}));
}

}  // namespace eng
