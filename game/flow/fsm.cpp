// Finite-state machine: state changes and the re-entrant hook walk.
#include "flow/fsm.h"

#include <utility>

#include "eng/core/log.h"

namespace game {

// Keeps the states by id, tracks the current one and runs the hooks of its actions through one
// shared walk. Start finds its target by id and SendEvent by the current state's transitions; both
// end in ChangeToState, which runs the exit hooks, moves the pointer and runs the enter hooks.
// Until a first change has been made, the frame callbacks do nothing and events are refused.
FSM::FSM(std::string name)
    : name_(std::move(name)),
      enterProcessor_([](FSMAction& action) { action.OnEnter(); }),
      updateProcessor_([](FSMAction& action) { action.OnUpdate(); }),
      lateUpdateProcessor_([](FSMAction& action) { action.OnLateUpdate(); }),
      fixedUpdateProcessor_([](FSMAction& action) { action.OnFixedUpdate(); }) {}

FSM::~FSM() = default;

FSMState* FSM::AddState(int id) {
  if (stateMap_.count(id) != 0) {
    eng::Log::Warning("The FSM already contains: {}", id);
    return nullptr;
  }
  return stateMap_.emplace(id, std::make_unique<FSMState>(id, this)).first->second.get();
}

void FSM::Start(int stateId) {
  auto it = stateMap_.find(stateId);
  if (it == stateMap_.end()) {
    eng::Log::Warning("The FSM doesn't contain: {}", stateId);
    return;
  }
  ChangeToState(it->second.get());
}

void FSM::ChangeToState(FSMState* state) {
  if (state == nullptr) {
    eng::Log::Error("FSM::ChangeToState: null state (FSM {})", name_);
    return;
  }
  if (currentState_ != nullptr) ExitState(currentState_);
  // Moved only after the exit walk, so exit hooks still see the old state as current, and before
  // the enter walk, which takes the new state as its reference.
  currentState_ = state;
  // An enter hook may change state again. If the first action of B moves on to C, that change runs
  // to its end and B's later actions get OnExit without OnEnter, so exit hooks must cope with
  // that.
  EnterState(state);
}

void FSM::EnterState(FSMState* state) {
  ProcessStateAction(state, enterProcessor_);
}

void FSM::ExitState(FSMState* state) {
  const StateActionProcessor exitProcessor = [](FSMAction& action) { action.OnExit(); };
  ProcessStateAction(state, exitProcessor);
}

void FSM::Update() {
  if (currentState_ != nullptr) ProcessStateAction(currentState_, updateProcessor_);
}

void FSM::LateUpdate() {
  if (currentState_ != nullptr) ProcessStateAction(currentState_, lateUpdateProcessor_);
}

void FSM::FixedUpdate() {
  if (currentState_ != nullptr) ProcessStateAction(currentState_, fixedUpdateProcessor_);
}

void FSM::SendEvent(int eventId) {
  if (currentState_ == nullptr) {
    eng::Log::Warning("FSM::SendEvent: no current state (FSM {}, event {})", name_, eventId);
    return;
  }
  FSMState* target = currentState_->GetTransition(eventId);
  if (target == nullptr) {
    eng::Log::Warning("The current state {} of FSM {} has no transition for event {}", currentState_->GetId(),
                      name_, eventId);
    return;
  }
  ChangeToState(target);
}

FSMState* FSM::ResolveTransition(int eventId) const {
  return currentState_ == nullptr ? nullptr : currentState_->GetTransition(eventId);
}

int FSM::GetCurrentState() const {
  if (currentState_ == nullptr) {
    eng::Log::Error("FSM::GetCurrentState: no current state (FSM {})", name_);
    return -1;
  }
  return currentState_->GetId();
}

void FSM::ProcessStateAction(FSMState* state, const StateActionProcessor& processor) {
  if (state == nullptr) return;
  // A reference to the list itself, not its storage: hooks may append or erase while we walk.
  const std::vector<FSMAction*>& actions = state->GetActions();
  if (actions.empty()) return;
  // Compared with the machine's current state and not with the state argument, because EnterState
  // and ExitState may be called for a state that is not current.
  FSMState* const walkedFrom = currentState_;
  // An action appended by a hook is reached in the same walk.
  for (std::size_t i = 0; i < actions.size(); ++i) {
    if (currentState_ != walkedFrom) return;
    processor(*actions[i]);
  }
}

}  // namespace game
