// The coffin room shown after a lost level: a dark room with the loser's coffin tied with a pink bow,
// more coffins stacked behind, and masked guards dancing round it, seen through the room's own camera.
#pragma once

#include "eng/core/math.h"
#include "eng/core/object.h"

namespace game {

/// Where the room stands in the world: far from every level's field, so no level camera sees it.
inline constexpr eng::Vec3 kCoffinRoomPosition{1000.0f, 0.0f, 1000.0f};
/// How many guards dance in it.
inline constexpr int kCoffinRoomGuards = 4;

/// Builds the room as a new child "CoffinRoom" of `parent` (the main scene's), hidden: the game
/// controller shows it (and switches its main camera off) while the room is on screen. The room's
/// camera ("CoffinCamera") is its own, so it draws only while the room is shown. Call inside a build.
eng::Object* BuildCoffinRoom(eng::Object& parent);

}  // namespace game
