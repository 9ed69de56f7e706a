// Animator controllers of the contestant figures and of the pets.
#pragma once

#include <span>

#include "eng/anim/animator_controller.h"

namespace game {

/// Contestants: idle and run variants picked by "IdleValue" (0..5) and "RunValue" (0..4) while "Run"
/// (bool) is off or on, and a dance on the "IsVictory" or "Win" triggers. Also carries the parameters
/// other figures set ("RandomIdle", "RandomWin", "RandomVictoryValue"). Shared by every figure.
eng::ControllerPtr ContestantAnimatorController();
/// Both arms up and a hop, looping: a dance the games' controllers share.
eng::ClipPtr ContestantCheerClip();
/// The victory dances of a game's controller: `count` states "Dance0", "Dance1"... cycling through
/// `clips`, each round of them 0.1 faster than the last (from 0.85), entered from any state of the base
/// layer on the "IsVictory" trigger when "RandomVictoryValue" equals the dance's number.
void AddVictoryDances(eng::AnimatorController& controller, std::span<const eng::ClipPtr> clips, int count);
/// A one-shot's way back once it has played: to `run` while "Run" is on, else to `idle`.
void ReturnToRunOrIdle(eng::AnimatorState& oneShot, eng::AnimatorState& run, eng::AnimatorState& idle);
/// Pets (animating their "Body" child): a breathing idle, a hopping run on "Run" (bool), and a spin-jump
/// on the "Action" trigger.
eng::ControllerPtr PetAnimatorController();

}  // namespace game
