// The animator controller of the red-light contestants: run variants, ten freeze poses, falls, lying,
// getting up, shoves, stabs and seven victory dances.
#pragma once

#include "eng/anim/animator_controller.h"

namespace game {

/// Shared by every red-light contestant. Parameters: "Run", "RunValue" (0..4), "IdleValue" (0..5),
/// "RandomValue" (0..9, the freeze pose taken when a run stops), "IsSafe", "BoxAhead", "WallAhead"
/// (bools), "Push", "GetPushed", "Slip", "StandUp", "Attack", "IsVictory" (triggers) and
/// "RandomVictoryValue" (0..6, the dance).
eng::ControllerPtr RLGLAnimatorController();

}  // namespace game
