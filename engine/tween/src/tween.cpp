// Tween handles: settings, callbacks, controls and queries forwarded to the live record.
//
// [SECTION] Settings
// [SECTION] Callbacks
// [SECTION] Controls
// [SECTION] Queries
// [SECTION] Value tween settings
// [SECTION] Free functions
#include "eng/tween/tween.h"

#include <cmath>
#include <limits>

#include "eng/core/log.h"
#include "eng/tween/tween_sequence.h"
#include "tween_core.h"

namespace eng {

using detail::CallbackSlot;
using detail::Lookup;
using detail::TweenCore;
using detail::TweenRecord;

namespace {

// The elapsed time includes the delay, so a tween still waiting in its delay already counts as run
// once a frame has advanced it.
bool HasRun(const TweenRecord& r) {
  return r.startFired || r.complete || r.elapsed > 0;
}

// Transform, path, punch and shake tweens write to the transform they watch.
bool DrivesTransform(const TweenRecord& r) {
  using detail::TweenKind;
  return r.kind == TweenKind::Transform || r.kind == TweenKind::Path || r.kind == TweenKind::Punch ||
         r.kind == TweenKind::Shake;
}

// Goes through the core rather than writing the slot directly, because the core also bumps the
// slot's epoch, which Fire relies on. On a dead handle the function is dropped and the handle is
// returned for chaining.
template <typename Self>
Self SetCallback(const Self& self, CallbackSlot slot, std::function<void()> fn) {
  TweenCore* core = nullptr;
  if (TweenRecord* r = Lookup(self.Id(), &core)) core->SetCallback(*r, slot, std::move(fn));
  return self;
}

// Runs one of the core's control methods on the live record, or does nothing when there is none.
// The core methods themselves ignore records that belong to a sequence.
template <typename Self>
Self Control(const Self& self, void (TweenCore::*op)(TweenRecord&)) {
  TweenCore* core = nullptr;
  if (TweenRecord* r = Lookup(self.Id(), &core)) (core->*op)(*r);
  return self;
}

}  // namespace

// [SECTION] Settings

template <typename Self>
Self BasicTween<Self>::SetEase(Ease ease) const {
  if (TweenRecord* r = Lookup(id_)) {
    // Count is refused along with anything above it, as it is the number of curves and not a
    // curve.
    if (static_cast<int>(ease) >= static_cast<int>(Ease::Count)) {
      Log::Error("Tween::SetEase: unknown ease ({}), using {}", static_cast<int>(ease),
                 EaseName(kDefaultEase));
      ease = kDefaultEase;
    }
    r->ease = ease;
  }
  return Me();
}

template <typename Self>
Self BasicTween<Self>::SetDelay(float seconds) const {
  TweenRecord* r = Lookup(id_);
  if (!r) return Me();
  // AddTween works the delay into the sequence's layout when the tween is added, so a later change
  // would no longer match the positions of the other items. A tween that has run has already used
  // its delay.
  if (r->owner != 0 || HasRun(*r)) {
    Log::Error("Tween::SetDelay: the tween has already run or belongs to a sequence; delay unchanged");
    return Me();
  }
  // Negative, infinite and NaN delays all become 0, and the tween carries on.
  if (!std::isfinite(seconds) || seconds < 0.0f) {
    Log::Error("Tween::SetDelay: bad delay ({}), using 0", seconds);
    seconds = 0.0f;
  }
  r->delay = seconds;
  return Me();
}

template <typename Self>
Self BasicTween<Self>::SetLoops(int loops, LoopType type) const {
  TweenRecord* r = Lookup(id_);
  if (!r) return Me();
  // The loop count is part of the length the sequence was laid out with. Unlike the delay, it may
  // still be changed on a free tween that is running.
  if (r->owner != 0) {
    Log::Error("Tween::SetLoops: the tween belongs to a sequence; loops unchanged");
    return Me();
  }
  // Zero quietly means one pass, and -1 means endless. Anything lower is logged and becomes 1.
  if (loops == 0) loops = 1;
  if (loops < -1) {
    Log::Error("Tween::SetLoops: bad loop count ({}), using 1", loops);
    loops = 1;
  }
  r->loops = loops;
  r->loopType = type;
  return Me();
}

template <typename Self>
Self BasicTween<Self>::SetUpdate(bool unscaledTime) const {
  // Update reads this flag each frame, so a switch in mid-tween affects the frames that follow and
  // leaves the time already played as it is.
  if (TweenRecord* r = Lookup(id_)) r->unscaled = unscaledTime;
  return Me();
}

template <typename Self>
Self BasicTween<Self>::SetAutoKill(bool autoKill) const {
  // With this off, a finished tween stays alive and can be rewound or restarted; with it on, it is
  // killed on completion and its handles go dead.
  if (TweenRecord* r = Lookup(id_)) r->autoKill = autoKill;
  return Me();
}

template <typename Self>
Self BasicTween<Self>::SetTarget(TweenTarget target) const {
  TweenCore* core = nullptr;
  TweenRecord* r = Lookup(id_, &core);
  if (!r) return Me();
  if (DrivesTransform(*r)) {
    // Its transform is what it writes to; another target would be taken for that transform.
    if (target.Key() == r->key) return Me();
    Log::Error(
        "Tween::SetTarget: a transform tween keeps its own transform as target; refused, tween dropped");
    core->LoseTarget(*r);
    return Me();
  }
  // The key is what KillTweensOf and PlayingTweensOf compare, so after this the tween answers to
  // the new target and no longer to the old one. Key and watched object must change together.
  r->key = target.Key();
  r->watched = target.Watched();
  return Me();
}

// [SECTION] Callbacks

template <typename Self>
Self BasicTween<Self>::OnStart(std::function<void()> fn) const {
  // Each slot holds a single function: a second call replaces the first, and an empty function
  // clears the slot.
  return SetCallback(Me(), detail::kOnStart, std::move(fn));
}
template <typename Self>
Self BasicTween<Self>::OnUpdate(std::function<void()> fn) const {
  return SetCallback(Me(), detail::kOnUpdate, std::move(fn));
}
template <typename Self>
Self BasicTween<Self>::OnStepComplete(std::function<void()> fn) const {
  return SetCallback(Me(), detail::kOnStepComplete, std::move(fn));
}
template <typename Self>
Self BasicTween<Self>::OnComplete(std::function<void()> fn) const {
  return SetCallback(Me(), detail::kOnComplete, std::move(fn));
}
template <typename Self>
Self BasicTween<Self>::OnKill(std::function<void()> fn) const {
  // Also runs after a normal finish when auto-kill is on, since the finished record is then
  // killed.
  return SetCallback(Me(), detail::kOnKill, std::move(fn));
}

// [SECTION] Controls

template <typename Self>
Self BasicTween<Self>::Play() const {
  return Control(Me(), &TweenCore::Play);
}
template <typename Self>
Self BasicTween<Self>::Pause() const {
  return Control(Me(), &TweenCore::Pause);
}
template <typename Self>
Self BasicTween<Self>::TogglePause() const {
  return Control(Me(), &TweenCore::TogglePause);
}
template <typename Self>
Self BasicTween<Self>::Rewind() const {
  return Control(Me(), &TweenCore::Rewind);
}
template <typename Self>
Self BasicTween<Self>::Restart() const {
  return Control(Me(), &TweenCore::Restart);
}
template <typename Self>
void BasicTween<Self>::Complete() const {
  // There is no handle to chain on, because with auto-kill set the record dies as part of
  // completing.
  Control(Me(), &TweenCore::Complete);
}
template <typename Self>
void BasicTween<Self>::Kill(bool complete) const {
  TweenCore* core = nullptr;
  // With complete set, the tween first jumps to its end, and its kill follows; otherwise it stops
  // where it is.
  if (TweenRecord* r = Lookup(id_, &core)) core->Kill(*r, complete);
}

// [SECTION] Queries

template <typename Self>
bool BasicTween<Self>::IsActive() const {
  // True for paused tweens too, and for finished ones kept alive with auto-kill off.
  return Lookup(id_) != nullptr;
}

template <typename Self>
bool BasicTween<Self>::IsPlaying() const {
  TweenCore* core = nullptr;
  const TweenRecord* r = Lookup(id_, &core);
  return r && core->IsPlaying(*r);
}

template <typename Self>
bool BasicTween<Self>::IsComplete() const {
  const TweenRecord* r = Lookup(id_);
  // A tween that finished and was auto-killed has no record left, so this is false for it.
  return r && r->complete;
}

template <typename Self>
float BasicTween<Self>::Elapsed(bool includeLoops) const {
  const TweenRecord* r = Lookup(id_);
  if (!r) return 0.0f;
  // Takes the delay off, so the result stays 0 until the delay is over.
  double played = std::max(0.0, r->elapsed - r->delay);
  if (!includeLoops && r->duration > 0) {
    // With a duration of 2, a delay of 1 and 6 seconds elapsed, 5 were played and the current pass
    // is at 1. A finished tween needs its own case, since fmod(4, 2) would report 0 instead of the
    // full 2.
    played = r->complete ? r->duration : std::fmod(played, r->duration);
  }
  return static_cast<float>(played);
}

template <typename Self>
float BasicTween<Self>::Duration(bool includeLoops) const {
  const TweenRecord* r = Lookup(id_);
  if (!r) return 0.0f;
  // The delay is not counted in either form. Three loops of 2 seconds give 2 here and 6 with loops
  // included; endless tweens give infinity.
  if (!includeLoops) return static_cast<float>(r->duration);
  if (r->loops < 0) return std::numeric_limits<float>::infinity();
  return static_cast<float>(r->duration * r->loops);
}

template <typename Self>
int BasicTween<Self>::CompletedLoops() const {
  const TweenRecord* r = Lookup(id_);
  return r ? r->loopsDone : 0;
}

// The member templates are defined in this source file, so these two instantiations are what other
// files link against. A new handle type built on BasicTween needs its own line here.
template class BasicTween<Tween>;
template class BasicTween<TweenSequence>;

// [SECTION] Value tween settings

Tween Tween::SetRelative(bool relative) const {
  TweenRecord* r = Lookup(id_);
  if (!r) return *this;
  // The flag has to be set before the start and end values are captured, as it changes how the end
  // value is read.
  if (r->captured || HasRun(*r)) {
    Log::Error("Tween::SetRelative: the tween has already started; end value unchanged");
    return *this;
  }
  r->relative = relative;
  return *this;
}

Tween Tween::From(bool relative) const {
  TweenCore* core = nullptr;
  if (TweenRecord* r = Lookup(id_, &core)) core->From(*r, relative);
  return *this;
}

namespace {
// The kind must match T, since the values are flattened into four doubles and the kind alone says
// how to read them back. Slots the type does not fill stay 0.
template <typename T>
Tween Change(const Tween& self, detail::ValueKind kind, const T& start, const T& end, float duration) {
  TweenCore* core = nullptr;
  if (TweenRecord* r = Lookup(self.Id(), &core)) {
    double a[4] = {0, 0, 0, 0};
    double b[4] = {0, 0, 0, 0};
    detail::Pack(start, a);
    detail::Pack(end, b);
    core->ChangeValues(*r, kind, a, b, duration);
  }
  return self;
}
}  // namespace

Tween Tween::ChangeValues(float start, float end, float duration) const {
  return Change(*this, detail::ValueKind::Float, start, end, duration);
}
Tween Tween::ChangeValues(int start, int end, float duration) const {
  return Change(*this, detail::ValueKind::Int, start, end, duration);
}
Tween Tween::ChangeValues(const Vec2& start, const Vec2& end, float duration) const {
  return Change(*this, detail::ValueKind::Vec2, start, end, duration);
}
Tween Tween::ChangeValues(const Vec3& start, const Vec3& end, float duration) const {
  return Change(*this, detail::ValueKind::Vec3, start, end, duration);
}
Tween Tween::ChangeValues(const Color& start, const Color& end, float duration) const {
  return Change(*this, detail::ValueKind::Color, start, end, duration);
}

// [SECTION] Free functions

int KillTweensOf(TweenTarget target, bool complete) {
  // Does not install a system: without one there are no tweens to kill, and the answer is 0.
  TweenCore* core = detail::ActiveCore(false);
  return core ? core->KillTweensOf(target.Key(), complete) : 0;
}

int PlayingTweensOf(TweenTarget target) {
  TweenCore* core = detail::ActiveCore(false);
  return core ? core->PlayingTweensOf(target.Key()) : 0;
}

Tween DelayedCall(float delay, std::function<void()> fn, bool unscaled) {
  TweenCore* core = detail::ActiveCore(true);
  if (!core) {
    Log::Error("DelayedCall: no world is running");
    return {};
  }
  if (!std::isfinite(delay) || delay < 0.0f) {
    Log::Error("DelayedCall: bad delay ({}), using 0", delay);
    delay = 0.0f;
  }
  // The wait is stored as the record's duration, not as its delay, and the function goes into the
  // action field rather than a callback slot. That leaves OnComplete and the other callbacks free
  // for the caller.
  const detail::TweenId id = core->Create(detail::TweenKind::Call, delay, {});
  TweenRecord* r = core->Find(id);
  r->action = std::move(fn);
  r->unscaled = unscaled;
  return Tween(id);
}

}  // namespace eng
