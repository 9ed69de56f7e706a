// Invoke / InvokeRepeating and the handle that cancels them.
#include "eng/routine/delayed_call.h"

#include "eng/routine/routine_system.h"
#include "scheduled_call.h"

namespace eng {

void DelayedCallHandle::Cancel() {
  // Looked up on every call, so a handle that outlives its world is harmless: task ids never
  // repeat across worlds.
  if (RoutineSystem* system = RoutineSystem::Find()) system->Stop(task_);
}

bool DelayedCallHandle::IsPending() const {
  const RoutineSystem* system = RoutineSystem::Find();
  // Also asks the owner rule, so this turns false once the owner is being destroyed, though the
  // task is freed only at its due time.
  return system && system->IsRunning(task_);
}

DelayedCallHandle Invoke(Component* owner, std::function<void()> fn, float delaySeconds, bool unscaled) {
  // Zero fills the interval, since the false after it asks for a single call.
  return DelayedCallHandle(
      detail::StartScheduledCall("Invoke", owner, std::move(fn), delaySeconds, 0.0f, false, unscaled));
}

DelayedCallHandle InvokeRepeating(Component* owner, std::function<void()> fn, float firstDelay,
                                  float interval, bool unscaled) {
  // The interval is passed on unchecked here.
  return DelayedCallHandle(detail::StartScheduledCall("InvokeRepeating", owner, std::move(fn), firstDelay,
                                                      interval, true, unscaled));
}

}  // namespace eng
