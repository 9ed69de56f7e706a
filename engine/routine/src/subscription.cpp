// Subscription: disposing a timer and binding it to an owner.
#include "eng/routine/subscription.h"

#include "eng/core/log.h"
#include "eng/routine/routine_system.h"

namespace eng {

// Leaves task_ as it is, so IsDisposed gets its answer from the routine system, not from a flag
// kept here.
void Subscription::Dispose() {
  if (RoutineSystem* system = RoutineSystem::Find()) system->Stop(task_);
}

bool Subscription::IsDisposed() const {
  const RoutineSystem* system = RoutineSystem::Find();
  // With no routine system nothing can be running, so the timer counts as disposed.
  return !system || !system->IsRunning(task_);
}

Subscription& Subscription::AddTo(Component* owner) {
  if (!owner) {
    Log::Error("Subscription::AddTo: no owner given; the timer stays unbound");
    return *this;
  }
  if (RoutineSystem* system = RoutineSystem::Find()) system->BindToOwner(task_, owner);
  return *this;
}

}  // namespace eng
