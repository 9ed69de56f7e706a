// Timer::Once / Timer::Interval on top of the routine system's scheduled calls.
#include "eng/routine/timer.h"

#include "scheduled_call.h"

namespace eng {

Subscription Timer::Once(float seconds, std::function<void()> fn, bool unscaled) {
  return Subscription(
      detail::StartScheduledCall("Timer::Once", nullptr, std::move(fn), seconds, 0.0f, false, unscaled));
}

Subscription Timer::Interval(float firstDelay, float period, std::function<void()> fn, bool unscaled) {
  return Subscription(detail::StartScheduledCall("Timer::Interval", nullptr, std::move(fn), firstDelay,
                                                 period, true, unscaled));
}

}  // namespace eng
