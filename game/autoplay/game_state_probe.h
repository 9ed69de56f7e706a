// What the bot's strategies ask of the running game: the state it is in and the game clock.
#pragma once

#include "eng/core/time.h"
#include "flow/fsm_state.h"
#include "flow/game_manager.h"

namespace game::autoplay {

/// The game manager's state machine is in `state` (false without a game manager).
inline bool InGameState(GameState state) {
  GameManager* gm = GameManager::Instance();
  const FSMState* current = gm ? gm->GameStateController().CurrentState() : nullptr;
  return current && current->GetId() == static_cast<int>(state);
}

/// Game seconds since the world started.
inline float GameSecondsNow() {
  return static_cast<float>(eng::Time::CurrentTime());
}

}  // namespace game::autoplay
