// Shared plumbing of delayed calls and timers: argument checks and the call-at-due-times task.
#pragma once

#include <functional>

#include "eng/routine/routine.h"

namespace eng {

class RoutineSystem;

namespace detail {

/// The current world's routine system; logs "<caller>: no RoutineSystem in the world ..." when absent.
RoutineSystem* RequireRoutineSystem(const char* caller);

/// A delay safe to wait on: negative becomes 0, NaN logs "<caller>: invalid delay (nan); using 0".
double SanitizeDelay(double seconds, const char* caller);

/// Starts a task calling `fn` after `firstDelay` seconds and, when `repeating`, every `period`
/// seconds after that. Bound to `owner` (ends when it is destroyed) when not null. Logs and returns a
/// handle that is not running on bad arguments; `caller` names the public function in those lines.
RoutineHandle StartScheduledCall(const char* caller, Component* owner, std::function<void()> fn,
                                 float firstDelay, float period, bool repeating, bool unscaled);

}  // namespace detail
}  // namespace eng
