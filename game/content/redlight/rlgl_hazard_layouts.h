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
  struct Saw {
    eng::Vec2 center;
    float halfLength = 5.0f;
    float speed = 3.0f;
  };
  struct SpinningBar {
    eng::Vec2 at;
    float degreesPerSecond = 120.0f;
  };
  struct Belt {
    eng::Vec2 at;
    float yaw = 0.0f;
    float speed = 3.0f;
  };
  struct Pool {
    eng::Vec2 at;
    float scale = 1.0f;
  };
  struct Crate {
    eng::Vec2 at;
    float yaw = 0.0f;
  };
  struct Furniture {
    FurnitureKind kind = FurnitureKind::Table;
    eng::Vec2 at;
    float yaw = 0.0f;
  };
  struct MoneyRain {
    eng::Vec3 center{0.0f};
    eng::Vec3 size{0.0f};
    int bundles = 0;
  };
  std::vector<Saw> saws;
  std::vector<eng::Vec2> spikePlates;
  std::vector<SpinningBar> spinners;
  std::vector<Belt> conveyors;
  std::vector<Pool> puddles;
  std::vector<Crate> crates;
  std::vector<Furniture> furniture;
  std::vector<MoneyRain> money;
  std::vector<eng::Vec2> mines;
  std::vector<eng::Vec2> knives;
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
