// The tween store: pooled records, frame update, controls, sequence layout and kill-by-target.
//
// [SECTION] Records
// [SECTION] Frame update
// [SECTION] Controls
// [SECTION] Sequence layout
// [SECTION] Targets
// [SECTION] Lookup
#include "tween_core.h"

#include <algorithm>
#include <cmath>

#include "eng/core/log.h"
#include "eng/core/world.h"
#include "eng/tween/tween_system.h"

namespace eng::detail {
namespace {
// Process-wide, so an id from an earlier world never matches a record of a later one.
uint32_t gNextSerial = 0;

// Skips 0 when the counter wraps: after 4294967295 comes 1, so no live record carries serial 0.
uint32_t NextSerial() {
  if (++gNextSerial == 0) gNextSerial = 1;
  return gNextSerial;
}

// Stable by time: items at the same time keep the order they were added in.
void InsertByTime(TweenRecord& seq, SequenceItem item) {
  // upper_bound finds the first item that is strictly later. Adding an item at 1 to items at 0, 1,
  // 1 and 2 puts it just before the 2.
  const auto pos = std::upper_bound(seq.items.begin(), seq.items.end(), item.at,
                                    [](double t, const SequenceItem& other) { return t < other.at; });
  seq.items.insert(pos, std::move(item));
}
}  // namespace

// [SECTION] Records

TweenCore::TweenCore(World& world) : world_(&world) {}
TweenCore::~TweenCore() = default;

// Adds a whole chunk instead of enlarging one array, so existing records keep their address. Code
// here holds TweenRecord references across callbacks that may create tweens and would be left
// dangling otherwise.
void TweenCore::Grow() {
  chunks_.push_back(std::make_unique<TweenRecord[]>(kChunkSize));
  const uint32_t first = slotCount_;
  slotCount_ += kChunkSize;
  // Handed out lowest first; slot 0 is never used so a zero id is always null.
  for (uint32_t i = slotCount_; i-- > first;) {
    At(i).index = i;
    // Create takes from the back of the list, so pushing in falling order hands out the lowest
    // index first.
    if (i != 0) free_.push_back(i);
  }
}

void TweenCore::Reserve(int records) {
  while (Capacity() < records) Grow();
  // Keeps the largest request so far. Create compares the live count with it to log once when the
  // pool outgrows what was reserved.
  capacityHint_ = std::max(capacityHint_, records);
  active_.reserve(static_cast<size_t>(records));
  pendingFree_.reserve(static_cast<size_t>(records));
}

TweenId TweenCore::Create(TweenKind kind, double duration, TweenTarget target) {
  if (free_.empty()) Grow();
  const uint32_t index = free_.back();
  free_.pop_back();
  TweenRecord& r = At(index);
  // A new serial on every reuse makes handles to the slot's former tween stale.
  r.serial = NextSerial();
  r.alive = true;
  r.kind = kind;
  r.duration = duration;
  // Update skips the record until a later frame, so a tween never receives the delta of the frame
  // it was made in.
  r.createdFrame = world_->GetTime().frameCount;
  r.key = target.Key();
  r.watched = target.Watched();
  // These kinds start out linear instead of with the record's default ease. SetEase can still
  // change it afterwards.
  if (kind == TweenKind::Sequence || kind == TweenKind::Call || kind == TweenKind::Punch ||
      kind == TweenKind::Shake) {
    r.ease = Ease::Linear;
  }
  active_.push_back(index);
  ++live_;
  if (capacityHint_ > 0 && live_ > capacityHint_ && !warnedGrowth_) {
    warnedGrowth_ = true;
    Log::Info("TweenSystem: more than {} tweens alive at once; the pool grows", capacityHint_);
  }
  return {index, r.serial};
}

TweenRecord* TweenCore::Find(TweenId id) {
  if (id.index == 0 || id.index >= slotCount_) return nullptr;
  TweenRecord& r = At(id.index);
  // A slot alone does not identify a tween. If slot 5 held serial 12 and was reused with serial
  // 40, an id with 12 yields null. A killed record yields null at once, even before it is
  // recycled.
  return r.alive && r.serial == id.serial ? &r : nullptr;
}

void TweenCore::Recycle(TweenRecord& r) {
  // Keep the vectors' storage so a reused record does not allocate again.
  std::vector<SequenceItem> items = std::move(r.items);
  std::vector<Vec3> points = std::move(r.points);
  std::vector<float> lengths = std::move(r.lengths);
  items.clear();
  points.clear();
  lengths.clear();
  const uint32_t index = r.index;
  // Resets every field, callbacks included, so nothing leaks into the next tween. The index is the
  // slot's identity and has to be put back.
  r = TweenRecord{};
  r.index = index;
  r.items = std::move(items);
  r.points = std::move(points);
  r.lengths = std::move(lengths);
}

void TweenCore::Sweep() {
  // Records owned by a sequence leave the list while still alive; from then on they are reached
  // through the items of their sequence.
  std::erase_if(active_, [this](uint32_t i) {
    const TweenRecord& r = At(i);
    return !r.alive || r.owner != 0;
  });
  // Freed only here, after the walk, so no record is reused while a callback still runs on it.
  for (uint32_t i : pendingFree_) {
    Recycle(At(i));
    free_.push_back(i);
  }
  pendingFree_.clear();
}

void TweenCore::KillNow(TweenRecord& r, bool notify) {
  if (!r.alive) return;
  // Cleared before any callback runs, so a kill made from inside OnKill finds no live record, and
  // a second KillNow returns at once.
  r.alive = false;
  --live_;
  pendingFree_.push_back(r.index);
  // Children die before the sequence's own OnKill runs, and nested sequences follow by recursion.
  // A child index of 0 marks a callback item, which has no record.
  for (SequenceItem& item : r.items) {
    if (item.child != 0) KillNow(At(item.child), notify);
  }
  if (notify) Fire(r, kOnKill);
}

void TweenCore::Fire(TweenRecord& r, CallbackSlot slot) {
  Callback& stored = r.callbacks[slot];
  if (!stored) return;
  // Run a moved-out copy: the callback may replace itself, and must not be destroyed while it runs.
  Callback fn = std::move(stored);
  stored = nullptr;
  // SetCallback bumps the epoch. If the function replaced or cleared its own slot while running,
  // the numbers differ and the old function is not put back over the new one. Meanwhile the slot
  // is empty, so firing it again from inside does nothing.
  const uint32_t epoch = r.callbackEpoch[slot];
  fn();
  if (r.callbackEpoch[slot] == epoch) r.callbacks[slot] = std::move(fn);
}

void TweenCore::SetCallback(TweenRecord& r, CallbackSlot slot, Callback fn) {
  ++r.callbackEpoch[slot];
  r.callbacks[slot] = std::move(fn);
}

// [SECTION] Frame update

void TweenCore::Update(const TimeState& time) {
  // Tweens made during the walk start next frame anyway, so only the ones present now are visited.
  const size_t count = active_.size();
  // Walks by index because callbacks may create tweens and make active_ reallocate, which would
  // invalidate iterators.
  for (size_t i = 0; i < count; ++i) {
    TweenRecord& r = At(active_[i]);
    // A tween made in frame 10 first moves in frame 11. Records inside a sequence are skipped,
    // since the sequence moves them and they would otherwise advance twice.
    if (!r.alive || r.owner != 0 || r.paused || r.complete || r.createdFrame >= time.frameCount) continue;
    Advance(r, r.unscaled ? time.unscaledDeltaTime : time.deltaTime);
  }
  Sweep();
}

// Enter and Leave must stay paired around Goto: while the record is busy, Complete, Rewind and
// Restart calls from its callbacks are queued, and Leave carries them out.
void TweenCore::Advance(TweenRecord& r, double dt) {
  Enter(r);
  Goto(r, r.elapsed + dt, false);
  Leave(r);
  // Tested after Leave, because a queued restart may have made the tween unfinished again, or a
  // queued kill may have ended it.
  if (r.alive && r.complete && r.autoKill) KillNow(r, true);
}

void TweenCore::Leave(TweenRecord& r) {
  // Calls can nest, so only the outermost Leave goes on to the queued work.
  if (--r.busy > 0) return;
  // Loops because the operation may run callbacks that queue another one. The slot is emptied
  // before the operation runs, so such a new request is not lost. It holds one request, and the
  // latest wins.
  while (r.alive && r.busy == 0 && r.pending != PendingOp::None) {
    const PendingOp op = r.pending;
    r.pending = PendingOp::None;
    switch (op) {
      case PendingOp::Complete:
        Complete(r);
        break;
      case PendingOp::Rewind:
        Rewind(r);
        break;
      case PendingOp::Restart:
        Restart(r);
        break;
      case PendingOp::None:
        break;
    }
  }
  // Finishes a Kill with complete set that was asked for while busy: the completion above runs
  // first, then the kill.
  if (r.alive && r.busy == 0 && r.killAfterPending) {
    r.killAfterPending = false;
    KillNow(r, true);
  }
}

// [SECTION] Controls

void TweenCore::Play(TweenRecord& r) {
  // Tweens inside a sequence have no pause state of their own; their playing state follows the
  // outermost sequence.
  if (r.owner == 0) r.paused = false;
}

void TweenCore::Pause(TweenRecord& r) {
  if (r.owner == 0) r.paused = true;
}

void TweenCore::TogglePause(TweenRecord& r) {
  if (r.owner == 0) r.paused = !r.paused;
}

void TweenCore::Rewind(TweenRecord& r) {
  Reset(r, false);
}
void TweenCore::Restart(TweenRecord& r) {
  Reset(r, true);
}

void TweenCore::Reset(TweenRecord& r, bool play) {
  if (r.owner != 0) return;
  // Resetting in the middle of Goto would change the record under the running code, so the request
  // waits for Leave.
  if (r.busy > 0) {
    r.pending = play ? PendingOp::Restart : PendingOp::Rewind;
    return;
  }
  Enter(r);
  ResetRecord(r, true);
  Leave(r);
  // The one difference between the two controls: Rewind leaves the tween paused at its start,
  // while Restart lets it run.
  r.paused = !play;
}

void TweenCore::Complete(TweenRecord& r) {
  if (r.owner != 0) return;
  if (r.busy > 0) {
    r.pending = PendingOp::Complete;
    return;
  }
  if (!r.complete) {
    if (r.loops < 0) {
      // An endless tween ends with its current pass.
      const double played = std::max(0.0, r.elapsed - r.delay);
      // With a duration of 2 and 5 seconds played, floor(2.5) + 1 gives 3 loops, so the tween ends
      // at the close of its third pass. A zero duration would divide by zero and counts as one
      // pass.
      r.loops = r.duration > 0 ? static_cast<int>(std::floor(played / r.duration)) + 1 : 1;
    }
    Enter(r);
    Goto(r, Total(r), false);
    Leave(r);
  }
  if (r.alive && r.complete && r.autoKill) KillNow(r, true);
}

void TweenCore::Kill(TweenRecord& r, bool complete) {
  if (r.owner != 0) return;
  if (complete) {
    // Completion has to wait until the record is no longer busy, and the kill has to come after
    // it, so both are left to Leave.
    if (r.busy > 0) {
      r.pending = PendingOp::Complete;
      r.killAfterPending = true;
      return;
    }
    Complete(r);
  }
  // Does nothing if Complete already auto-killed the record. A plain kill takes effect even while
  // the record is busy, as its slot is recycled later in Sweep.
  KillNow(r, true);
}

bool TweenCore::IsPlaying(const TweenRecord& r) {
  if (r.owner == 0) return !r.paused && !r.complete;
  // Climbs to the outermost sequence, since only that one carries the pause state. The child
  // itself must also have started and not yet finished, so one still waiting for its turn is not
  // playing.
  const TweenRecord* root = &r;
  while (root->owner != 0) root = &At(root->owner);
  return !root->paused && !root->complete && r.startFired && !r.complete;
}

// [SECTION] Sequence layout

bool TweenCore::Locked(const TweenRecord& seq) const {
  // Once start values are captured or time has passed, moving items would contradict what has
  // already played.
  return seq.captured || seq.startFired || seq.complete || seq.elapsed > 0;
}

void TweenCore::AddTween(TweenRecord& seq, TweenId childId, Placement where, double at, const char* caller) {
  if (Locked(seq)) {
    Log::Error("{}: the sequence has already run; add items before it starts", caller);
    return;
  }
  // The outer sequence used this one's length when it was nested, so growing it now would overlap
  // what follows.
  if (seq.owner != 0) {
    Log::Error("{}: the sequence is inside another sequence; build it before nesting it", caller);
    return;
  }
  TweenRecord* child = Find(childId);
  if (!child) {
    Log::Error("{}: the tween is null or no longer alive", caller);
    return;
  }
  if (child == &seq) {
    Log::Error("{}: a sequence cannot contain itself", caller);
    return;
  }
  if (child->owner != 0) {
    Log::Error("{}: the tween already belongs to a sequence", caller);
    return;
  }
  if (child->startFired || child->complete || child->elapsed > 0) {
    Log::Error("{}: the tween has already run; only tweens that have not started can be added", caller);
    return;
  }
  // An endless child has no finite length, and the items after it could not be placed.
  if (child->loops < 0) {
    Log::Warning("{}: a tween inside a sequence cannot loop for ever; it plays once", caller);
    child->loops = 1;
  }
  // The delay counts once, ahead of all loops: a delay of 0.5 and three passes of 1 second take
  // 3.5 seconds.
  const double length = child->delay + child->duration * child->loops;
  SequenceItem item;
  item.child = child->index;
  switch (where) {
    case Placement::Append:
      item.at = seq.duration;
      break;
    case Placement::Join:
      item.at = seq.lastStart;
      break;
    case Placement::Insert:
      item.at = at;
      break;
    case Placement::Prepend:
      // Everything already present moves back by the new length, which frees the time from 0 on.
      for (SequenceItem& other : seq.items) other.at += length;
      seq.duration += length;
      item.at = 0;
      break;
  }
  // Read out before the item is moved from.
  const double itemAt = item.at;
  // Placed at the very front by hand. InsertByTime would put it behind other items at 0, and these
  // exist when the prepended tween has zero length.
  if (where == Placement::Prepend) {
    seq.items.insert(seq.items.begin(), std::move(item));
  } else {
    InsertByTime(seq, std::move(item));
  }
  seq.lastStart = itemAt;
  // Only an item that reaches past the end extends the sequence: 1 second inserted at 1.5 makes a
  // 2 second sequence 2.5 long, while at 0.5 it changes nothing.
  seq.duration = std::max(seq.duration, itemAt + length);
  child->owner = seq.index;
  // Pause and Play ignore owned tweens, so one paused before it was added could not be resumed by
  // its handle.
  child->paused = false;
}

// A gap is not stored as an item; it exists only as shifted times and a longer duration. Appending
// 1 second to a 2 second sequence puts lastStart at 2 and the end at 3, so a Join starts with the
// gap and an Append follows it.
void TweenCore::AddInterval(TweenRecord& seq, double seconds, bool prepend, const char* caller) {
  if (Locked(seq)) {
    Log::Error("{}: the sequence has already run; add items before it starts", caller);
    return;
  }
  if (prepend) {
    for (SequenceItem& item : seq.items) item.at += seconds;
    seq.lastStart = 0;
  } else {
    seq.lastStart = seq.duration;
  }
  seq.duration += seconds;
}

void TweenCore::AddCallback(TweenRecord& seq, Callback fn, double at, const char* caller) {
  if (Locked(seq)) {
    Log::Error("{}: the sequence has already run; add items before it starts", caller);
    return;
  }
  SequenceItem item;
  // A negative time means the current end. The callback takes no time itself, but one placed past
  // the end stretches the sequence to reach it.
  item.at = at < 0 ? seq.duration : at;
  item.callback = std::move(fn);
  seq.lastStart = item.at;
  seq.duration = std::max(seq.duration, item.at);
  InsertByTime(seq, std::move(item));
}

// [SECTION] Targets

int TweenCore::KillTweensOf(const void* key, bool complete) {
  if (!key) return 0;
  // Killing runs callbacks that may add tweens, so walk a copy.
  const std::vector<uint32_t> candidates = active_;
  int killed = 0;
  for (uint32_t i : candidates) {
    TweenRecord& r = At(i);
    // Checked again for every entry, since a callback of an earlier kill may have killed this one
    // too. Owned tweens are skipped even when their key matches, so they are neither killed nor
    // counted here.
    if (!r.alive || r.owner != 0 || r.key != key) continue;
    Kill(r, complete);
    ++killed;
  }
  return killed;
}

int TweenCore::PlayingTweensOf(const void* key) {
  if (!key) return 0;
  int playing = 0;
  for (uint32_t i : active_) {
    const TweenRecord& r = At(i);
    // Counts only tweens outside sequences, and one still in its delay counts as playing.
    if (r.alive && r.owner == 0 && r.key == key && !r.paused && !r.complete) ++playing;
  }
  return playing;
}

void TweenCore::KillAll(bool complete) {
  // A copy for the same reason as in KillTweensOf. Tweens created by the callbacks are not in it
  // and survive.
  const std::vector<uint32_t> candidates = active_;
  for (uint32_t i : candidates) {
    TweenRecord& r = At(i);
    if (r.alive && r.owner == 0) Kill(r, complete);
  }
}

// [SECTION] Lookup

TweenCore* ActiveCore(bool install) {
  TweenSystem* system = TweenSystem::Current();
  // Installs a system only on request and only with a world to hold it, so queries do not create
  // one as a side effect.
  if (!system && install && World::Current()) system = &TweenSystem::Install(*World::Current());
  return system ? &system->Core() : nullptr;
}

TweenRecord* Lookup(TweenId id, TweenCore** core) {
  // A null id returns before core is written, so callers must set their pointer beforehand or use
  // it only when a record comes back.
  if (id.index == 0) return nullptr;
  TweenCore* c = ActiveCore(false);
  if (core) *core = c;
  return c ? c->Find(id) : nullptr;
}

double CheckedDuration(const char* caller, float seconds) {
  // Zero is a valid duration. Negative, infinite and NaN ones are logged and become 0, so code
  // that divides by the duration has only zero to guard against.
  if (std::isfinite(seconds) && seconds >= 0.0f) return seconds;
  Log::Error("{}: bad duration ({}), using 0", caller, seconds);
  return 0.0;
}

}  // namespace eng::detail
