// Animator controllers of the contestant figures and of the pets.
#pragma once

#include "eng/anim/animator_controller.h"

namespace game {

/// Contestants: idle and run variants picked by "IdleValue" (0..5) and "RunValue" (0..4) while "Run"
/// (bool) is off or on, and a dance on the "IsVictory" or "Win" triggers. Also carries the parameters
/// other figures set ("RandomIdle", "RandomWin", "RandomVictoryValue"). Shared by every figure.
eng::ControllerPtr ContestantAnimatorController();
/// Both arms up and a hop, looping: a dance the games' controllers share.
eng::ClipPtr ContestantCheerClip();
/// Pets (animating their "Body" child): a breathing idle, a hopping run on "Run" (bool), and a spin-jump
/// on the "Action" trigger.
eng::ControllerPtr PetAnimatorController();

}  // namespace game
