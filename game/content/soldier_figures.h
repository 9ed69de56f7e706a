// The masked guards as figures: the armed guard that the games place to watch and shoot, and the
// dancing guards of the coffin room, with their animator controllers and the guards' rifle.
#pragma once

#include <functional>
#include <memory>

#include "content/art/guard.h"
#include "eng/anim/animator_controller.h"
#include "eng/core/object.h"
#include "eng/core/templates.h"
#include "eng/render/mesh.h"

namespace game {

class Soldier;
class SoldierCoffin;

/// The guards' rifle, barrel along +Z, grip at the origin.
const std::shared_ptr<eng::Mesh>& RifleMesh();

/// Armed guards: an idle stand, the rifle raised while "PrepareToAttack" (bool) holds, and a recoil
/// on "Shoot" (trigger).
eng::ControllerPtr SoldierAnimatorController();
/// Coffin-room guards: "DanceValue" (integer 0..3) picks one of four dances.
eng::ControllerPtr CoffinGuardAnimatorController();
/// Dances the coffin-room guards know.
inline constexpr int kCoffinDanceCount = 4;

/// Dresses `root` (facing +Z, feet at its origin) as an armed guard of `rank`: a first child "Model"
/// with the guard figure and its Animator, a rifle in the right hand with a muzzle flash, a SoldierSkin
/// over the coveralls, a gunshot AudioSource and the Soldier, which fires `bullet` (may be null).
/// Call inside a build so everything wakes together. `make` adds the Soldier (a game's own guard class);
/// a plain Soldier when empty.
Soldier* BuildSoldier(eng::Object& root, art::GuardRank rank, const eng::Template* bullet,
                      const std::function<Soldier*(eng::Object&)>& make = {});
/// The same figure without a rifle, dancing dance `danceValue` as a SoldierCoffin.
SoldierCoffin* BuildDancingGuard(eng::Object& root, art::GuardRank rank, int danceValue);

}  // namespace game
