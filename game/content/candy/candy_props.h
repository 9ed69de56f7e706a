// The candy level's things: the tin boxes with their lids, the needle with its trail and crumbs, and
// the licking tongue.
#pragma once

#include "eng/core/object.h"

namespace game {
class CandyLid;
class CandyLickAnimation;
class CuttingKnife;
}  // namespace game

namespace game::candy {

/// Height of a tin's rim over its bottom, metres.
inline constexpr float kTinRim = 0.19f;

/// A tin box at `root` (a scene root; bottom at its origin, hinge at its far side +Z) on the "Obstacle"
/// layer, with its lid and the CandyLid that opens it or sends the box away.
CandyLid* BuildTinBox(eng::Object& root);
/// The needle: a leaning pin whose child "Knife" pokes along the needle's local z, a trail at its tip
/// and a burst of crumbs at the bottom of each poke.
CuttingKnife* BuildNeedle(eng::Object& root);
/// The tongue, hidden until a lick (sized for a candy's own space).
CandyLickAnimation* BuildTongue(eng::Object& root);

}  // namespace game::candy
