// GameFSM: the game-state machine with the five shared states and their base actions.
#pragma once

#include <memory>

#include "flow/fsm.h"
#include "flow/game_state.h"

namespace game {

class LobbyAction;
class InGameAction;
class EndgameAction;
class ReviveAction;

/// States are created LOBBY, IN_GAME, END_GAME, REVIVE, PREPARATION; LOBBY, IN_GAME, END_GAME and
/// REVIVE carry one base action each. Level scenes attach their own actions after these.
class GameFSM : public FSM {
 public:
  GameFSM();
  ~GameFSM() override;

  FSMState* LobbyGameState() const { return lobby_; }
  FSMState* InGameState() const { return inGame_; }
  FSMState* EndGameState() const { return endGame_; }
  FSMState* ReviveGameState() const { return revive_; }
  FSMState* PreparationState() const { return preparation_; }
  FSMState* StateFor(GameState state) const;

  void ChangeState(GameState state);

 private:
  FSMState* lobby_;
  FSMState* inGame_;
  FSMState* endGame_;
  FSMState* revive_;
  FSMState* preparation_;
  std::unique_ptr<LobbyAction> lobbyAction_;
  std::unique_ptr<InGameAction> inGameAction_;
  std::unique_ptr<EndgameAction> endgameAction_;
  std::unique_ptr<ReviveAction> reviveAction_;
};

}  // namespace game
