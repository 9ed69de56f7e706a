// The candy level's own sounds: the snaps of breaking pieces, the crack of the slab and the lick.
#pragma once

#include <vector>

#include "eng/audio/audio_clip.h"

namespace game::candy {

/// Three short snaps, one drawn per cracked piece.
const std::vector<eng::ClipRef>& CandyBreakClips();
/// A longer crack of the whole slab.
eng::ClipRef CandyCrackClip();
/// One wet lick stroke.
eng::ClipRef CandyLickClip();

}  // namespace game::candy
