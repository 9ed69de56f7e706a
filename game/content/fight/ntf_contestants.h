// Night-time fight contestants on the shared figure: bots on the walkable mesh and the player with its
// camera offset, shield and swords; the player template a revive spawns.
#pragma once

#include "eng/core/object.h"
#include "eng/core/templates.h"

namespace game {
class NTFBot;
class NTFPlayer;
}  // namespace game

namespace game::fight {

/// Base walking speed of the player, units/s (the speed upgrade is added on top); bots walk a little
/// slower.
inline constexpr float kPlayerSpeed = 5.0f;
inline constexpr float kBotSpeed = 3.6f;

/// Dresses `root` as a fight bot: the figure (fight animator, rag doll), a capsule controller, a
/// path-finding agent and mover, the knife in the right hand, and the bot.
NTFBot* BuildNTFBot(eng::Object& root);
/// The same for the player: the joystick mover, the camera offset, a marker ring, the hidden shield and
/// the hidden swords.
NTFPlayer* BuildNTFPlayer(eng::Object& root);
/// "Fight/Player": the player as a revive brings it back.
const eng::Template& NTFPlayerTemplate();

}  // namespace game::fight
