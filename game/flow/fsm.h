// Generic finite-state machine: integer-keyed states whose actions receive the host's frame callbacks.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "flow/fsm_action.h"
#include "flow/fsm_state.h"

namespace game {

/// Holds states keyed by id (owned) and forwards per-frame, late and physics-step callbacks to the
/// actions of the current state. Every change of state runs the old state's `OnExit` hooks, then the
/// new state's `OnEnter` hooks. Hooks may change state or attach/detach actions while a walk runs:
/// the walk goes by index, re-reads the list length after every call and stops as soon as the current
/// state is no longer the one it started with. A change requested from inside `OnExit` is overwritten
/// by the change in progress. Problems are logged and ignored; nothing throws. Main thread only.
class FSM {
 public:
  /// Runs one hook of one action.
  using StateActionProcessor = std::function<void(FSMAction&)>;

  /// @param name used in diagnostics. Starts with no states and no current state.
  explicit FSM(std::string name);
  virtual ~FSM();
  FSM(const FSM&) = delete;
  FSM& operator=(const FSM&) = delete;

  const std::string& Name() const { return name_; }

  /// Creates and stores a state with this id. @return the new state, owned by the machine (valid for
  /// its lifetime), or null with a warning when the id exists (the existing state is kept).
  FSMState* AddState(int id);
  /// Changes to the state with this id; an unknown id logs a warning and changes nothing.
  void Start(int stateId);
  /// Exits the current state (if any), makes `state` current and enters it. Changing to the current
  /// state exits and re-enters it. @param state a state of this machine; null is refused with an error.
  void ChangeToState(FSMState* state);
  /// Runs `OnEnter` of the state's actions.
  void EnterState(FSMState* state);
  /// Runs `OnExit` of the state's actions.
  void ExitState(FSMState* state);

  /// Per-frame callback: `OnUpdate` of the current state's actions; nothing before the first change.
  void Update();
  /// After-frame callback: `OnLateUpdate` of the current state's actions.
  void LateUpdate();
  /// Physics-step callback: `OnFixedUpdate` of the current state's actions.
  void FixedUpdate();

  /// Follows the current state's transition for `eventId`; without one logs a warning and stays.
  void SendEvent(int eventId);
  /// The current state's target for `eventId`, or null (also when there is no current state).
  FSMState* ResolveTransition(int eventId) const;
  /// The current state's id; without a current state logs an error and returns -1.
  int GetCurrentState() const;
  /// The current state, or null before the first change.
  FSMState* CurrentState() const { return currentState_; }

  /// The shared walk: calls `processor` on each of the state's actions by index, stopping once the
  /// machine's current state differs from the one current when the walk began. Allocates nothing.
  void ProcessStateAction(FSMState* state, const StateActionProcessor& processor);

 private:
  std::string name_;
  FSMState* currentState_ = nullptr;
  std::map<int, std::unique_ptr<FSMState>> stateMap_;
  // Built once so the per-frame walks allocate nothing; exits build theirs per exit.
  const StateActionProcessor enterProcessor_;
  const StateActionProcessor updateProcessor_;
  const StateActionProcessor lateUpdateProcessor_;
  const StateActionProcessor fixedUpdateProcessor_;
};

}  // namespace game
