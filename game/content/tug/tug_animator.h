// The tug contestants' animator controller: standing, six ways of heaving on the rope (three on each
// side of it), two flailing falls and six dances.
#pragma once

#include "eng/anim/animator_controller.h"

namespace game::tug {

/// Parameters: "StartTug" (trigger), "TugValue" (int 0..5: 0..2 left of the rope, 3..5 right),
/// "FallValue" (int, -1 until the fall, then 0..1), "RandomVictoryValue" (int 0..5), "IsVictory"
/// (trigger), and the shared "RunValue" and "IdleValue". Layer 1, "Legs", plays the run's legs while
/// the "Run" bool is set (its weight moved by `WeightAdjustor`) and weighs nothing otherwise.
eng::ControllerPtr TugAnimatorController();

}  // namespace game::tug
