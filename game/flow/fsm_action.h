// Base class of everything a state runs: five hooks the machine calls while that state is current.
#pragma once

#include <string>
#include <vector>

namespace game {

class FSMState;

/// One piece of behaviour attached to one or more states. Not owned by the states: the object that
/// creates an action keeps it and detaches it (`FSMState::RemoveAction`) before dropping it. An action
/// destroyed while still attached detaches itself quietly (no `OnExit`) and logs a warning.
/// Subclasses override only the hooks they need and call the base hook first. Main thread only.
class FSMAction {
 public:
  /// @param owner the state this action is made for (non-owning; may be null). Attaching the action
  ///        elsewhere is allowed but logged.
  explicit FSMAction(FSMState* owner);
  virtual ~FSMAction();
  FSMAction(const FSMAction&) = delete;
  FSMAction& operator=(const FSMAction&) = delete;

  /// The state this action was made for; valid while that state's machine lives.
  FSMState* GetOwner() const { return owner_; }

  /// Called when a state holding this action becomes current.
  virtual void OnEnter() {}
  /// Called once per frame while a state holding this action is current.
  virtual void OnUpdate() {}
  /// Called after every frame's updates while a state holding this action is current.
  virtual void OnLateUpdate() {}
  /// Called once per physics step while a state holding this action is current.
  virtual void OnFixedUpdate() {}
  /// Called when a state holding this action stops being current, or when the live action is detached.
  virtual void OnExit() {}

  /// Leaves every state holding this action without calling OnExit: for an owner that tears down a
  /// machine together with its actions.
  void DetachFromStates();

  /// Readable name used in diagnostics; subclasses return their class name.
  virtual std::string ToString() const { return "FSMAction"; }

 private:
  friend class FSMState;

  FSMState* owner_;
  // States whose action lists point at this action, so that neither side outlives the other's pointer.
  std::vector<FSMState*> attachedTo_;
};

}  // namespace game
