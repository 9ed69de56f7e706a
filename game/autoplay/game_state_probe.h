// InGameState, GameSeconds: what the autoplay strategies ask of the game before they act.
#pragma once

#include "flow/game_state.h"

namespace game::autoplay {

/// The game controller is in `state` (false while there is no game manager or no current state).
bool InGameState(GameState state);

/// The game clock, seconds.
float GameSeconds();

}  // namespace game::autoplay
