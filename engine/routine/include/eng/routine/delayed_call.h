// Delayed calls: run a function once after a delay, or repeatedly at an interval, on the frame loop.
#pragma once

#include <functional>

#include "eng/routine/routine.h"

namespace eng {

/// Names a scheduled call; default-constructed it names nothing. Copies name the same call.
class DelayedCallHandle {
 public:
  DelayedCallHandle() = default;
  /// Drops the call if it has not run yet (a repeating one stops). Safe from inside the call itself
  /// and when the call already ran or was cancelled.
  void Cancel();
  /// True while the call is still to run (a repeating call until cancelled or its owner is gone).
  bool IsPending() const;

 private:
  friend DelayedCallHandle Invoke(Component*, std::function<void()>, float, bool);
  friend DelayedCallHandle InvokeRepeating(Component*, std::function<void()>, float, float, bool);
  explicit DelayedCallHandle(RoutineHandle task) : task_(task) {}
  RoutineHandle task_;
};

/// Calls `fn` once in the first routine phase at least `delaySeconds` (game seconds, or real seconds
/// when `unscaled`) from now, and never in the current frame. Bound to `owner` when given: the call
/// is dropped if the owner is destroyed first (disabling or deactivating it does not cancel the call).
/// A negative delay means the next frame; NaN logs an error and also means the next frame.
/// @param owner may be null (the call then belongs to the world)
DelayedCallHandle Invoke(Component* owner, std::function<void()> fn, float delaySeconds,
                         bool unscaled = false);
/// Calls `fn` after `firstDelay`, then every `interval` seconds, measured from the due times (no drift)
/// and at most once per frame. `interval` must be > 0: otherwise this logs an error and schedules nothing.
DelayedCallHandle InvokeRepeating(Component* owner, std::function<void()> fn, float firstDelay,
                                  float interval, bool unscaled = false);

}  // namespace eng
