// The waits' entry point into the routine system.
#include "eng/routine/wait.h"

#include "eng/routine/routine_system.h"

namespace eng::detail {

bool BeginWait(Routine::CoHandle self, const WaitRequest& request) {
  RoutineSystem* system = self.promise().system;
  return system ? system->BeginWait(self, request) : false;
}

}  // namespace eng::detail
