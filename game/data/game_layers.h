// The game's physics layers: their numbers, and their names registered with the engine's layer table.
#pragma once

namespace game::layers {

/// Every contestant's root and body parts.
inline constexpr int kContestant = 7;
/// Cover that hides contestants from the doll and that bots steer round.
inline constexpr int kObstacle = 9;
/// Loose things of a level (crates, props).
inline constexpr int kObjects = 13;

/// Names the layers above ("Contestant", "Obstacle", "Objects") in the engine's layer table.
/// Idempotent; call before anything builds a mask from those names.
void Register();

}  // namespace game::layers
