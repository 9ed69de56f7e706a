// The game-state machine: states in their creation order and the base actions.
#include "flow/game_fsm.h"

#include "flow/base_actions.h"

namespace game {

// Builds the five states and gives four of them a base action; the preparation state gets none.
// The base class keeps the states, so the pointers held here are borrowed, while the actions are
// owned here and lent to their states. Callers switch by GameState value, which StateFor turns
// into a state pointer for ChangeToState.
GameFSM::GameFSM() : FSM("Game FSM") {
  lobby_ = AddState(static_cast<int>(GameState::LOBBY));
  inGame_ = AddState(static_cast<int>(GameState::IN_GAME));
  endGame_ = AddState(static_cast<int>(GameState::END_GAME));
  revive_ = AddState(static_cast<int>(GameState::REVIVE));
  preparation_ = AddState(static_cast<int>(GameState::PREPARATION));
  lobbyAction_ = std::make_unique<LobbyAction>(lobby_);
  lobby_->AddAction(lobbyAction_.get());
  inGameAction_ = std::make_unique<InGameAction>(inGame_);
  inGame_->AddAction(inGameAction_.get());
  endgameAction_ = std::make_unique<EndgameAction>(endGame_);
  endGame_->AddAction(endgameAction_.get());
  reviveAction_ = std::make_unique<ReviveAction>(revive_);
  revive_->AddAction(reviveAction_.get());
}

GameFSM::~GameFSM() {
  // The machine and its base actions go together: no exit hooks at teardown.
  lobbyAction_->DetachFromStates();
  // Detaching must happen in this body: the action members are destroyed right after it, while the
  // states, which belong to the base class, still exist and would hold dangling pointers.
  inGameAction_->DetachFromStates();
  endgameAction_->DetachFromStates();
  reviveAction_->DetachFromStates();
}

FSMState* GameFSM::StateFor(GameState state) const {
  switch (state) {
    case GameState::LOBBY:
      return lobby_;
    case GameState::PREPARATION:
      return preparation_;
    case GameState::REVIVE:
      return revive_;
    case GameState::IN_GAME:
      return inGame_;
    case GameState::END_GAME:
      return endGame_;
  }
  // Reached only by a value outside the enumerators, such as a cast integer; ChangeState then
  // hands null to ChangeToState.
  return nullptr;
}

void GameFSM::ChangeState(GameState state) {
  ChangeToState(StateFor(state));
}

}  // namespace game
