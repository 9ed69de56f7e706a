// Tween handles: the settings, callbacks and controls of one running tween or sequence.
//
// A tween changes one value from where it is at its start to an end value over a duration. It is
// created by one of the factory functions (value_tweens.h, transform_tweens.h, tween_sequence.h),
// lives in the pooled store of the TweenSystem and is reached only through a handle: a small value
// that is safe to copy and keep. Once the tween is gone (completed with auto-kill, killed, or its
// target destroyed) every call on its handles does nothing and the queries answer "not active".
//
// Timing:
// - A tween starts on its own on the frame after the one it was created in, unless it is paused,
//   killed or completed first (a tween completed or killed at once never runs).
// - Its start value is read when it first leaves its delay (or at From()); replays keep that start.
// - Game time by default, so time scale 0 holds it; SetUpdate(true) runs it on unscaled time.
// - Without SetEase it uses kDefaultEase (OutQuad); sequences default to a linear timeline and
//   punches and shakes to Linear, since they carry their own decay.
// - Loops: SetLoops(n) plays n times, -1 for ever. Restart jumps back to the start, Yoyo plays every
//   second pass backwards, Incremental adds the change again on every pass.
// - Callbacks: OnStart when it leaves its delay (again after Rewind/Restart), OnUpdate after every
//   value change, OnStepComplete at the end of every pass, OnComplete at the very end, OnKill when it
//   is removed for any reason other than a destroyed target (which ends a tween silently).
//
// Ownership: once added to a sequence, a tween belongs to it. Its own controls (Play, Pause, Kill,
// Complete, Rewind...) and timing settings are then ignored; it is driven and killed by the sequence.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "eng/core/color.h"
#include "eng/core/handle.h"
#include "eng/core/math.h"
#include "eng/tween/ease.h"

namespace eng {

/// How a looping tween begins its next pass.
enum class LoopType : unsigned char {
  Restart,      ///< jump back to the start value
  Yoyo,         ///< play backwards to the start, then forwards again
  Incremental,  ///< carry on from the end, adding the change again (sequences treat it as Restart)
};

/// What a tween is "of", for KillTweensOf: any address works as a key. When the key is an Entity
/// (an object, a component, a transform) the tween also watches it and ends silently once it is
/// destroyed, so its setter never touches a dead target.
class TweenTarget {
 public:
  TweenTarget() = default;
  TweenTarget(std::nullptr_t) {}               // NOLINT(google-explicit-constructor)
  TweenTarget(const void* key) : key_(key) {}  // NOLINT(google-explicit-constructor)
  TweenTarget(const Entity* entity)            // NOLINT(google-explicit-constructor)
      : key_(entity), watched_(entity ? entity->GetHandle() : Handle{}) {}

  const void* Key() const { return key_; }
  /// The watched entity's handle; null for plain keys.
  Handle Watched() const { return watched_; }

 private:
  const void* key_ = nullptr;
  Handle watched_;
};

namespace detail {
/// Slot and serial of a tween record; a serial never repeats, so stale ids never match.
struct TweenId {
  uint32_t index = 0;
  uint32_t serial = 0;
  friend bool operator==(const TweenId&, const TweenId&) = default;
};
}  // namespace detail

/// Settings, callbacks, controls and queries shared by tweens and sequences. Every setter returns the
/// handle so calls chain: `TweenMoveY(t, 2, 0.5f).SetEase(Ease::OutBack).SetDelay(1)`.
template <typename Self>
class BasicTween {
 public:
  // [SECTION] Settings (before the tween runs, unless said otherwise)
  /// Any time; a sequence's ease bends its whole timeline.
  Self SetEase(Ease ease) const;
  /// Seconds (>= 0) before the tween starts; only before it has run and while it is not in a
  /// sequence. Bad values log and become 0.
  Self SetDelay(float seconds) const;
  /// `loops` passes (>= 1), or -1 for ever. 0 means 1; other values log and become 1. A tween
  /// added to a sequence cannot loop for ever (it plays once there).
  Self SetLoops(int loops, LoopType type = LoopType::Restart) const;
  /// True: unscaled (real) time, so it runs while the game is paused. Default false (game time).
  Self SetUpdate(bool unscaledTime) const;
  /// True (default): the tween is removed once it completes. False keeps it for Rewind/Restart.
  Self SetAutoKill(bool autoKill) const;
  /// The key KillTweensOf finds the tween by. Transform, path, punch and shake tweens are keyed by
  /// their transform already and write to what they watch: giving one any other target logs an error
  /// and drops the tween (inside a sequence it goes mute), rather than writing to the wrong object.
  Self SetTarget(TweenTarget target) const;

  // [SECTION] Callbacks (each replaces the previous one of its kind)
  Self OnStart(std::function<void()> fn) const;
  Self OnUpdate(std::function<void()> fn) const;
  Self OnStepComplete(std::function<void()> fn) const;
  Self OnComplete(std::function<void()> fn) const;
  Self OnKill(std::function<void()> fn) const;

  // [SECTION] Controls (ignored on dead tweens and on tweens inside a sequence)
  /// Resumes a paused tween; a completed tween stays complete (Rewind or Restart it instead).
  Self Play() const;
  Self Pause() const;
  Self TogglePause() const;
  /// Back to the start, start values applied, delay re-armed, paused. OnStart fires again on play.
  Self Rewind() const;
  /// Rewind, then play from the start (its delay included).
  Self Restart() const;
  /// Jumps to the end: end values applied, OnStepComplete/OnComplete called, then removed unless
  /// auto-kill is off. In a sequence every step not yet run takes effect, callbacks included, in
  /// order. A tween looping for ever completes at the end of its current pass.
  void Complete() const;
  /// Removes the tween now (OnKill is called). With `complete` it is completed first.
  void Kill(bool complete = false) const;

  // [SECTION] Queries
  /// Alive: not killed and not removed after completing.
  bool IsActive() const;
  /// Alive, not paused and not complete (a tween waiting for its first frame counts as playing).
  bool IsPlaying() const;
  bool IsComplete() const;
  /// Seconds played since the start, delay excluded; only within the current pass without loops.
  float Elapsed(bool includeLoops = true) const;
  /// Seconds of one pass, or of every pass with `includeLoops` (infinity for endless loops); delay
  /// excluded. 0 for dead tweens.
  float Duration(bool includeLoops = true) const;
  /// Passes played to their end so far.
  int CompletedLoops() const;

  explicit operator bool() const { return IsActive(); }
  detail::TweenId Id() const { return id_; }

 protected:
  BasicTween() = default;
  explicit BasicTween(detail::TweenId id) : id_(id) {}
  detail::TweenId id_;

 private:
  Self Me() const { return Self(id_); }
};

/// A handle to one value tween (or a delayed call). Default-constructed handles are null.
class Tween : public BasicTween<Tween> {
 public:
  Tween() = default;
  explicit Tween(detail::TweenId id) : BasicTween(id) {}

  /// The end value is an offset from the start value (read when the tween starts). Before it runs.
  Tween SetRelative(bool relative = true) const;
  /// Plays from the given value to the current one: the current value becomes the end and the given
  /// value (an offset from the current one with `relative`) is applied at once. Before it runs;
  /// not for paths, punches, shakes and delayed calls.
  Tween From(bool relative = false) const;
  /// New start and end values (and duration, when >= 0). The tween goes back to its start without
  /// touching the target and keeps its paused state, so Play or Restart runs it again; this is how
  /// one kept counter tween is re-aimed on each change. The value type must match the tween's.
  Tween ChangeValues(float start, float end, float duration = -1.0f) const;
  Tween ChangeValues(int start, int end, float duration = -1.0f) const;
  Tween ChangeValues(const Vec2& start, const Vec2& end, float duration = -1.0f) const;
  Tween ChangeValues(const Vec3& start, const Vec3& end, float duration = -1.0f) const;
  Tween ChangeValues(const Color& start, const Color& end, float duration = -1.0f) const;

  friend bool operator==(const Tween& a, const Tween& b) { return a.id_ == b.id_; }
};

/// Kills every tween and sequence keyed by `target` (sequences only when given SetTarget; tweens
/// inside a sequence are left to it). With `complete` each is completed first. Returns how many.
int KillTweensOf(TweenTarget target, bool complete = false);
/// Number of live tweens and sequences keyed by `target` that are playing.
int PlayingTweensOf(TweenTarget target);

/// Calls `fn` once after `delay` seconds of game time (real time with `unscaled`). Kill the handle to
/// cancel it. A bad delay logs and counts as 0; it still fires on the next frame at the earliest.
Tween DelayedCall(float delay, std::function<void()> fn, bool unscaled = false);

}  // namespace eng
