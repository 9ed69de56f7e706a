// InGameState, GameSeconds: the game controller's state through the game manager, and the game clock.
#include "autoplay/game_state_probe.h"

#include "eng/core/time.h"
#include "flow/fsm_state.h"
#include "flow/game_manager.h"

namespace game::autoplay {

bool InGameState(GameState state) {
  GameManager* gm = GameManager::Instance();
  const FSMState* current = gm ? gm->GameStateController().CurrentState() : nullptr;
  return current && current->GetId() == static_cast<int>(state);
}

float GameSeconds() {
  return static_cast<float>(eng::Time::CurrentTime());
}

}  // namespace game::autoplay
