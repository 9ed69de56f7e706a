// Action lifetime: an action dropped while attached takes itself out of its states.
#include "flow/fsm_action.h"

#include "eng/core/log.h"
#include "flow/fsm_state.h"

namespace game {

FSMAction::FSMAction(FSMState* owner) : owner_(owner) {}

void FSMAction::DetachFromStates() {
  const std::vector<FSMState*> states = attachedTo_;
  for (FSMState* state : states) state->Forget(this);
}

FSMAction::~FSMAction() {
  // Copy first: each detach edits attachedTo_.
  const std::vector<FSMState*> states = attachedTo_;
  for (FSMState* state : states) {
    eng::Log::Warning("FSMAction::~FSMAction: destroyed while attached to state {}; detached",
                      state->GetId());
    state->Forget(this);
  }
}

}  // namespace game
