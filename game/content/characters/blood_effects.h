// The two pooled blood effects: the splash with its blood pool, and the small spurt on a hit.
#pragma once

#include "eng/core/templates.h"

namespace game {

/// A BloodController with a red splash and a hidden blood pool; the pool takes it back 3 s after each
/// spawn. Kept for the process; the main scene hands it to PrefabStorage as fxBlood.
const eng::Template& BloodSplashTemplate();
/// A short red spurt that plays when spawned and goes back to the pool when it has finished; fxBlood2.
const eng::Template& BloodParticlesTemplate();

}  // namespace game
