// The animator controller of the night-time fight's contestants: idle, run, the stab and a dance.
#pragma once

#include "eng/anim/animator_controller.h"

namespace game {

/// Parameters: "Run", "IsSword" (bools), "Attack", "IsVictory" (triggers), "RunValue", "IdleValue",
/// "RandomVictoryValue" (ints). The stab state ends the knife's stab when it is left.
eng::ControllerPtr NTFAnimatorController();

}  // namespace game
