// The base actions of the shared game states, and the preparation action every level derives from.
#pragma once

#include "flow/fsm_action.h"
#include "flow/game_state.h"

namespace game {

/// LOBBY: shows the lobby, plays its music and offers the chest when the player holds 3+ keys.
class LobbyAction : public FSMAction {
 public:
  using FSMAction::FSMAction;
  void OnEnter() override;
  void OnExit() override;
  std::string ToString() const override { return "LobbyAction"; }
};

/// IN_GAME: starts the level on entry; stops the level music on exit.
class InGameAction : public FSMAction {
 public:
  using FSMAction::FSMAction;
  void OnEnter() override;
  void OnExit() override;
  std::string ToString() const override { return "InGameAction"; }
};

/// END_GAME: opens the win or lose screen with the result's sound and analytics.
class EndgameAction : public FSMAction {
 public:
  using FSMAction::FSMAction;
  void OnEnter() override;
  /// Stops the sound of the result it entered with (by now the level may be gone, or revived).
  void OnExit() override;
  std::string ToString() const override { return "EndgameAction"; }

 private:
  LevelResult result_ = LevelResult::NotDecided;
};

/// REVIVE: restarts the level music (the level's own revive action restores the player).
class ReviveAction : public FSMAction {
 public:
  using FSMAction::FSMAction;
  void OnEnter() override;
  std::string ToString() const override { return "ReviveAction"; }
};

/// PREPARATION of a level: every frame asks the level's start condition and starts play when it holds.
class PreparationAction : public FSMAction {
 public:
  using FSMAction::FSMAction;
  void OnUpdate() override;
  std::string ToString() const override { return "PreparationAction"; }

 protected:
  virtual bool CheckStartCondition() = 0;
};

}  // namespace game
