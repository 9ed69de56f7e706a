// Timer: one-shot and interval timers on the frame loop, handed out as disposable subscriptions.
#pragma once

#include <functional>

#include "eng/routine/subscription.h"

namespace eng {

/// Timers fire in the routine phase, in the first frame whose (game or real) time reaches their due
/// time, never in the frame they were created in. They belong to the world unless bound to an owner
/// with Subscription::AddTo.
class Timer {
 public:
  /// Calls `fn` once, `seconds` from now (game time, or real time when `unscaled`); the subscription
  /// reads as disposed afterwards. A negative delay means the next frame.
  static Subscription Once(float seconds, std::function<void()> fn, bool unscaled = false);
  /// Calls `fn` after `firstDelay`, then every `period` seconds from the due times (no drift, at most
  /// once per frame) until disposed. `period` must be > 0: otherwise this logs an error and returns a
  /// disposed subscription.
  static Subscription Interval(float firstDelay, float period, std::function<void()> fn,
                               bool unscaled = false);
};

}  // namespace eng
