// Routine frames' hand-offs to the routine system, and the free functions of routine.h.
#include "eng/routine/routine.h"

#include <exception>
#include <string>

#include "eng/routine/routine_system.h"
#include "scheduled_call.h"

namespace eng {

// Passes coroutine events (finish, child await, exception) to the RoutineSystem stored in the
// promise, while handles and free functions go through the current world's system.
void Routine::FinalAwaiter::await_suspend(CoHandle self) const noexcept {
  if (RoutineSystem* system = self.promise().system) system->OnFinalSuspend(self);
}

bool Routine::ChildAwaiter::await_suspend(CoHandle parent) const noexcept {
  // False lets the parent go on without suspending, as when the child already belongs to a task.
  return parent.promise().system->OnChildAwaited(parent, child_);
}

void Routine::promise_type::unhandled_exception() const noexcept {
  std::string what;
  try {
    throw;
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
    what = "unknown exception";
  }
  // Marks the task stopped before final suspension, so OnFinalSuspend does not resume an awaiting
  // parent and Run frees the whole chain.
  if (system) system->OnException(slot, what.c_str());
}

bool RoutineHandle::IsRunning() const {
  const RoutineSystem* system = RoutineSystem::Find();
  return system && system->IsRunning(*this);
}

RoutineHandle StartRoutine(Component* owner, Routine routine) {
  RoutineSystem* system = detail::RequireRoutineSystem("StartRoutine");
  // Without a system, the by-value routine frees its frame unrun.
  return system ? system->Start(owner, std::move(routine)) : RoutineHandle();
}

void StopRoutine(RoutineHandle handle) {
  if (RoutineSystem* system = RoutineSystem::Find()) system->Stop(handle);
}

void StopAllRoutines(Component* owner) {
  if (RoutineSystem* system = RoutineSystem::Find()) system->StopAll(owner);
}

}  // namespace eng
