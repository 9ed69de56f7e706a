// Delayed calls and timers as tasks of the routine system: one coroutine frame per scheduled call.
#include "scheduled_call.h"

#include <cmath>

#include "eng/core/log.h"
#include "eng/core/object.h"
#include "eng/core/time.h"
#include "eng/routine/routine_system.h"
#include "eng/routine/wait.h"

namespace eng::detail {
namespace {

// Due times are absolute so that an interval keeps to its grid whatever the frame lengths.
Routine CallAtDueTimes(std::function<void()> fn, double firstDelay, double period, bool repeating,
                       bool unscaled) {
  const WaitKind kind = unscaled ? WaitKind::RealTime : WaitKind::GameTime;
  // Both the starting reading and the wait kind follow `unscaled`; a due time taken from one clock
  // would mean nothing on the other.
  double due = (unscaled ? Time::UnscaledTime() : Time::CurrentTime()) + firstDelay;
  for (;;) {
    co_await WaitAwaiter({kind, due, true});
    fn();
    if (!repeating) co_return;
    // Steps from the previous due time, not from the clock, so a late call does not shift later
    // ones: started at 10 with firstDelay 1 and period 0.5, the due times are 11, 11.5, 12.
    due += period;
  }
}

}  // namespace

RoutineSystem* RequireRoutineSystem(const char* caller) {
  RoutineSystem* system = RoutineSystem::Find();
  if (!system)
    Log::Error("{}: no RoutineSystem in the world (install it with RoutineSystem::Install)", caller);
  return system;
}

double SanitizeDelay(double seconds, const char* caller) {
  if (std::isnan(seconds)) {
    Log::Error("{}: invalid delay (nan); using 0", caller);
    return 0;
  }
  // NaN would also fail this comparison and give 0, so the check above exists to get it logged.
  return seconds > 0 ? seconds : 0;
}

RoutineHandle StartScheduledCall(const char* caller, Component* owner, std::function<void()> fn,
                                 float firstDelay, float period, bool repeating, bool unscaled) {
  if (!fn) {
    Log::Error("{}: no function given; nothing scheduled", caller);
    return {};
  }
  // Written as a negated comparison so that NaN is rejected too. One-shot calls skip the test,
  // which lets Timer::Once pass a period of 0.
  if (repeating && !(period > 0.0f)) {
    Log::Error("{}: interval must be > 0 (got {}); nothing scheduled", caller, period);
    return {};
  }
  if (owner && owner->IsBeingDestroyed()) {
    Log::Error("{}: {} on '{}' is being destroyed; nothing scheduled", caller, owner->TypeName(),
               owner->GetObject() ? owner->GetObject()->Name() : std::string());
    return {};
  }
  RoutineSystem* system = RequireRoutineSystem(caller);
  if (!system) return {};
  const double delay = SanitizeDelay(firstDelay, caller);
  const auto rule = owner ? RoutineSystem::OwnerRule::WhileAlive : RoutineSystem::OwnerRule::None;
  // The coroutine takes `fn` by value, so its frame owns the callable after this function returns.
  return system->StartTask(owner, rule, CallAtDueTimes(std::move(fn), delay, period, repeating, unscaled));
}

}  // namespace eng::detail
