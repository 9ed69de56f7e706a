// Pictograms of the lobby's meta screens (shop, wheel, chests, upgrades, settings, more games),
// painted by code on first draw and shared.
#pragma once

#include "eng/ui/sprite.h"

namespace game::meta_icons {

/// A wooden chest with gold bands, closed or open (lid up).
const eng::Sprite& Chest(bool open);
/// A lightning bolt (the speed upgrade).
const eng::Sprite& Bolt();
/// A music note.
const eng::Sprite& Music();
/// A loudspeaker with sound waves.
const eng::Sprite& Speaker();
/// A wifi fan with a red slash (no internet).
const eng::Sprite& NoSignal();
/// A red arrow pointing down (the wheel's marker).
const eng::Sprite& Pointer();
/// An upward arrow in a green disc (upgrade).
const eng::Sprite& Arrow();
/// A masked face (the mask tab).
const eng::Sprite& MaskTab();
/// A game-controller pad (more games).
const eng::Sprite& Pad();
/// The lucky wheel's face: `slots` coloured wedges with a rim and studs, 512 texels square.
const eng::Sprite& WheelFace(int slots);

}  // namespace game::meta_icons
