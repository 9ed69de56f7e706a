// State bookkeeping: transitions, attaching and detaching actions.
#include "flow/fsm_state.h"

#include <algorithm>

#include "eng/core/log.h"
#include "flow/fsm.h"
#include "flow/fsm_action.h"

namespace game {
namespace {

// Keeps a state's table of event targets and its ordered list of actions, neither of which it
// owns. Each attachment is recorded twice, in the state's actions_ and in the action's
// attachedTo_, and the two must change together so that whichever side is destroyed first can
// remove itself from the other.
bool Erase(std::vector<FSMAction*>& actions, FSMAction* action) {
  auto it = std::find(actions.begin(), actions.end(), action);
  if (it == actions.end()) return false;
  actions.erase(it);
  return true;
}

void Erase(std::vector<FSMState*>& states, FSMState* state) {
  states.erase(std::remove(states.begin(), states.end(), state), states.end());
}

}  // namespace

FSMState::FSMState(int id, FSM* owner) : id_(id), owner_(owner) {}

FSMState::~FSMState() {
  // Edits only the actions' own lists, so the loop over actions_ stays valid.
  for (FSMAction* action : actions_) Erase(action->attachedTo_, this);
}

void FSMState::AddTransition(int id, FSMState* destinationState) {
  if (destinationState == nullptr) {
    eng::Log::Error("FSMState::AddTransition: null destination (state {}, event {})", id_, id);
    return;
  }
  // The first target registered for an event stays; a second one is refused and not swapped in.
  if (transitionMap_.count(id) != 0) {
    eng::Log::Error("state {} already contains transition for {}", id_, id);
    return;
  }
  transitionMap_.emplace(id, destinationState);
}

FSMState* FSMState::GetTransition(int eventId) const {
  auto it = transitionMap_.find(eventId);
  return it == transitionMap_.end() ? nullptr : it->second;
}

void FSMState::AddAction(FSMAction* action) {
  if (action == nullptr) {
    eng::Log::Error("FSMState::AddAction: null action (state {})", id_);
    return;
  }
  if (std::find(actions_.begin(), actions_.end(), action) != actions_.end()) {
    eng::Log::Warning("This state already contains {}", action->ToString());
    return;
  }
  if (action->GetOwner() != this) eng::Log::Warning("This state doesn't own {}", action->ToString());
  // Hooks run in the order of attachment. OnEnter is not called here, so an action attached to the
  // current state may get updates without it.
  actions_.push_back(action);
  action->attachedTo_.push_back(this);
}

bool FSMState::RemoveAction(FSMAction* action) {
  if (action == nullptr || std::find(actions_.begin(), actions_.end(), action) == actions_.end())
    return false;
  // Only the current state's copy is live; an action shared with a state that is not current stays
  // open there until that state is left.
  if (owner_->CurrentState() == this) action->OnExit();
  // OnExit may already have detached it.
  Erase(actions_, action);
  // Touches the action after its OnExit has run, so that hook must not destroy the action.
  Erase(action->attachedTo_, this);
  return true;
}

void FSMState::SendEvent(int eventId) {
  // The machine resolves the event against its current state, which need not be this one.
  owner_->SendEvent(eventId);
}

// Skips OnExit because the action's destructor also comes here, when the subclass part is already
// gone and its override can no longer run.
void FSMState::Forget(FSMAction* action) {
  Erase(actions_, action);
  Erase(action->attachedTo_, this);
}

}  // namespace game
