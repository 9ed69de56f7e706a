// The paper-hit player's animator controller: standing, running, the overarm throw (its event releases
// the paper), the slap (its event lands it), cowering when it goes wrong, and six dances.
#pragma once

#include "eng/anim/animator_controller.h"

namespace game::paper {

/// Parameters: "HitPaper", "Slap", "Lose" and "IsVictory" (triggers), "Run" and "IsSafe" (bools),
/// "RandomVictoryValue" (int 0..5) and the shared "RunValue" and "IdleValue". Events: "ThrowPaper" in
/// the throw, "SlapHit" in the slap.
eng::ControllerPtr PaperAnimatorController();

/// Seconds into the throw and the slap at which their events fire.
inline constexpr float kThrowEventTime = 0.32f;
inline constexpr float kSlapEventTime = 0.22f;

}  // namespace game::paper
