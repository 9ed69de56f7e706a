// The animator controller of the glass-bridge contestants: idle, run, jump, the push flight, the fall
// and seven dances.
#pragma once

#include "eng/anim/animator_controller.h"

namespace game {

/// Parameters: "IsRunning", "IsJumping", "IsDead" (bools), "GetPushed", "StandUp", "Fall", "Win"
/// (triggers) and "RandomVictoryValue" (0..6, the dance).
eng::ControllerPtr GSAnimatorController();

}  // namespace game
