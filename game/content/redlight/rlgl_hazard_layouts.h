// Where the hazards go on the red-light fields: the obstacle field's traps and crates, the mine field's
// mines and knives, and the decorators that add them (with the offers) to every build of a field.
#pragma once

#include <vector>

#include "content/redlight/rlgl_hazards.h"
#include "eng/core/math.h"
#include "eng/core/object.h"

namespace game::redlight {

struct RedLightVariant;

/// Everything placed on one field, in field coordinates (x across, z from the start line towards the
/// doll; y is the ground). Angles are yaw degrees.
struct HazardLayout {
  /// One piece: where it stands and, as the piece needs them, its turn, size and speed.
  struct Spot {
    eng::Vec2 at{0.0f};
    float yaw = 0.0f;    ///< degrees (belts, crates, furniture)
    float size = 1.0f;   ///< a saw's half rail length, a puddle's scale
    float speed = 0.0f;  ///< a saw's or belt's units/s, a spinner's degrees/s
  };
  struct Furniture {
    FurnitureKind kind = FurnitureKind::Table;
    Spot spot;
  };
  struct MoneyRain {
    eng::Vec3 center{0.0f};
    eng::Vec3 size{0.0f};
    int bundles = 0;
  };
  std::vector<Spot> saws;
  std::vector<Spot> spikePlates;
  std::vector<Spot> spinners;
  std::vector<Spot> conveyors;
  std::vector<Spot> puddles;
  std::vector<Spot> crates;
  std::vector<Furniture> furniture;
  std::vector<MoneyRain> money;
  std::vector<Spot> mines;
  std::vector<Spot> knives;
};

/// The obstacle field's traps, crates and furniture, set between its blocks of cover, and money
/// raining past the finish line.
HazardLayout ObstacleFieldHazards(const RedLightVariant& variant);
/// The mine field: mines scattered (at least 1.8 units apart) over the variant's mine zones and
/// knives on its knife spots. The same variant always gives the same mines.
HazardLayout MineFieldHazards(const RedLightVariant& variant);
/// Builds every piece of `layout` under `field`.
void PlaceHazards(eng::Object& field, const HazardLayout& layout);

/// Registers, once, the field decorators: on every red-light field the power-up offers, the doll
/// blow-up offer (with the doll's rag doll) and the player's shield; on "RedLight_Obstacles" and
/// "RedLight_Mines" their hazards. Call before the red-light scenes are built.
void RegisterRedLightHazards();

}  // namespace game::redlight
