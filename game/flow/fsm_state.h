// One state of a finite-state machine: its id, its event transitions and its ordered actions.
#pragma once

#include <map>
#include <vector>

namespace game {

class FSM;
class FSMAction;

/// A state keyed by integer id inside one `FSM`, which owns it. Holds non-owning pointers to its
/// actions in attachment order; that order is the order their hooks run. Main thread only.
class FSMState {
 public:
  /// @param id the state's id (for the game a `GameState` value)
  /// @param owner the machine this state belongs to (non-owning, outlives the state)
  FSMState(int id, FSM* owner);
  ~FSMState();
  FSMState(const FSMState&) = delete;
  FSMState& operator=(const FSMState&) = delete;

  /// Stores `destinationState` as the target of event `id`. An event that already has a target keeps
  /// it and logs an error; a null destination is refused with an error.
  void AddTransition(int id, FSMState* destinationState);
  /// The target of `eventId`, or null when the event has none.
  FSMState* GetTransition(int eventId) const;

  /// Appends `action` (non-owning). A duplicate is refused with a warning; an action made for another
  /// state is attached anyway, with a warning. Safe during a walk of this state: the walk reaches it.
  void AddAction(FSMAction* action);
  /// Detaches `action`. When this state is current and holds it, `OnExit` runs first, so a live action
  /// is closed exactly once. @return whether the action was attached here.
  bool RemoveAction(FSMAction* action);
  /// The attached actions in attachment order.
  const std::vector<FSMAction*>& GetActions() const { return actions_; }

  /// Forwards `eventId` to the owning machine.
  void SendEvent(int eventId);
  int GetId() const { return id_; }
  FSM* GetOwner() const { return owner_; }

 private:
  friend class FSMAction;

  // Drops the action without hooks; used when the action itself goes away.
  void Forget(FSMAction* action);

  int id_;
  FSM* owner_;
  std::map<int, FSMState*> transitionMap_;
  std::vector<FSMAction*> actions_;
};

}  // namespace game
