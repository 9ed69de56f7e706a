// Tug contestants built on the shared figure: the rope animator, the collider the edges see, the
// player's marker over the head, and the rag doll for the fall.
#pragma once

#include "eng/core/object.h"

namespace game {
class CharacterTug;
}

namespace game::tug {

/// Dresses `root` (facing its +z, feet at its origin) as a tug contestant standing `leftSide` of the
/// rope. Call inside a build so everything wakes together.
CharacterTug* BuildTugContestant(eng::Object& root, bool leftSide);

}  // namespace game::tug
