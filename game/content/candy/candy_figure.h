// The player's figure of the sit-down games (candy, marbles): the shared contestant with its rag doll,
// an animator that knows seven wins and three ways of begging, and the CandyCharacter on it.
#pragma once

#include "eng/anim/animator_controller.h"
#include "eng/core/object.h"

namespace game {
class CandyCharacter;
}

namespace game::candy {

/// Idle; on "Win" one of seven celebrations by "VictoryValue" (0..6); on "Lose" one of three pleas by
/// "LoseValue" (0..2).
eng::ControllerPtr CandyCharacterAnimatorController();
/// Dresses `root` (feet at its origin, facing +Z) as the player: the contestant figure with its rag doll,
/// this animator and the CandyCharacter. Call inside a build so everything wakes together.
CandyCharacter* BuildCandyCharacter(eng::Object& root);

}  // namespace game::candy
