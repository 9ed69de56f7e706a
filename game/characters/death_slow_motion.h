// Death slow motion: the player's fatal moment played slowly for an instant before the game goes on.
#pragma once

namespace eng {
class Component;
}

namespace game {

/// Game time runs this fast during the slow motion.
inline constexpr float kDeathSlowMotionScale = 0.3f;
/// Real seconds it lasts.
inline constexpr float kDeathSlowMotionSeconds = 0.6f;

/// Slows game time to `kDeathSlowMotionScale` for `kDeathSlowMotionSeconds` of real time, run on
/// `host` (one that outlives the level: the game controller). Nothing while the game is paused; a
/// pause or a resume meanwhile wins (the normal speed is only restored if the slow motion still
/// holds).
void PlayDeathSlowMotion(eng::Component* host);

}  // namespace game
