// Red-light hazards made by code: mines and the ring of them the doll blow-up spawns, the blast, knife
// pick-ups, falling money, and the obstacles of the later fields (saws, spike plates, spinners,
// conveyors, puddles, crates and furniture).
#pragma once

#include "eng/core/math.h"
#include "eng/core/object.h"
#include "eng/core/templates.h"

namespace game {
class BreakableObject;
class Conveyor;
class MoneySpawner;
class MovingTrap;
class PushableBox;
class Puddle;
class Spinner;
class TrapSpike;
}  // namespace game

namespace game::redlight {

/// Layers of the hazards: pick-ups, mines and money on "Ignore Raycast" (nothing aims at them), the
/// spinning bar on the crate-breaking layer.
inline constexpr int kHazardLayer = 2;
inline constexpr int kBreakerLayer = 8;
inline constexpr int kFurnitureLayer = 3;

// [SECTION] Templates (stable addresses, for the pool; see RegisterHazardTemplates)
/// "RedLight/Mine": a blinking field mine with a short fuse.
const eng::Template& MineTemplate();
/// "RedLight/MineRing": eight mines with a 2 s fuse round a point, for the doll's feet.
const eng::Template& MineRingTemplate();
/// "RedLight/Explosion": fire and smoke, back to the pool after 2.5 s.
const eng::Template& ExplosionTemplate();
/// "RedLight/KnifePickup": a knife turning over a glowing ring, taken by the first contestant.
const eng::Template& KnifePickupTemplate();
/// "RedLight/Money": a bundle of notes drifting down.
const eng::Template& MoneyTemplate();
/// Puts the templates above into the registry under their paths.
void RegisterHazardTemplates();

// [SECTION] Obstacles (each a new child of `parent` at a world point; yaw in degrees about Y)
/// A saw on a rail across X, `halfLength` units each side of `railCenter`.
MovingTrap* BuildSaw(eng::Object& parent, const eng::Vec3& railCenter, float halfLength, float speed);
/// A 2 m plate whose spikes shoot up when stepped on.
TrapSpike* BuildSpikePlate(eng::Object& parent, const eng::Vec3& at);
/// A 5 m bar turning about a post at `degreesPerSecond`; it breaks crates it sweeps into.
Spinner* BuildSpinner(eng::Object& parent, const eng::Vec3& at, float degreesPerSecond);
/// A 2 x 6 m belt set into the ground, carrying along its length (+Z turned by `yaw`).
Conveyor* BuildConveyor(eng::Object& parent, const eng::Vec3& at, float yaw, float speed);
/// A slippery pool about 2 m across (times `scale`).
Puddle* BuildPuddle(eng::Object& parent, const eng::Vec3& at, float scale = 1.0f);
/// A 1 m wooden crate: cover that can be shoved and breaks into planks.
PushableBox* BuildCrate(eng::Object& parent, const eng::Vec3& at, float yaw = 0.0f);
enum class FurnitureKind { Table, Chair, Locker, BunkBed };
/// A piece of furniture that breaks into planks when hit.
BreakableObject* BuildFurniture(eng::Object& parent, FurnitureKind kind, const eng::Vec3& at,
                                float yaw = 0.0f);
/// Money raining from a box of `size` centred at `center`: `bundles` in all.
MoneySpawner* BuildMoneyRain(eng::Object& parent, const eng::Vec3& center, const eng::Vec3& size,
                             int bundles);

}  // namespace game::redlight
