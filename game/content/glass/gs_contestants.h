// Glass-bridge contestants on the shared figure: the bots, the player with its camera offset, and the
// guard.
#pragma once

#include "eng/core/object.h"

namespace game {
class GSBot;
class GSPlayer;
class GSSolider;
}  // namespace game

namespace game::glass {

/// Dresses `root` as a bridge bot: the figure with the bridge animator, a kinematic body with a
/// capsule, a landing puff, and the bot.
GSBot* BuildGSBot(eng::Object& root);
/// The same for the player, with the camera offset node behind and above it and the marker ring.
GSPlayer* BuildGSPlayer(eng::Object& root);
/// The bridge guard (no bullets: it only walks up and watches).
GSSolider* BuildGSSolider(eng::Object& root);

}  // namespace game::glass
