// The night-time fight's scenes: the dark dormitory with its beds and lamps, the guards on the
// balcony, and the crowd.
#pragma once

#include <string>
#include <vector>

#include "eng/core/math.h"
#include "eng/core/scene.h"

namespace game {
class NTFManager;
}

namespace game::fight {

/// Everything that differs between the dormitories.
struct FightVariant {
  std::string name;
  int botCount = 14;
  float gameTime = 60.0f;
  /// Room size (x, z), units.
  float width = 26.0f;
  float depth = 30.0f;
  /// Rows of bunk beds across the room.
  int bedRows = 2;
};

/// The walkways between the rows of beds (and the walls), nearest the camera first: how many, and the
/// z of the middle line of one.
int WalkwayCount(const FightVariant& variant);
float WalkwayZ(const FightVariant& variant, int walkway);
/// Where the bunk beds stand (floor centres), row by row, leaving a walkway down the middle.
std::vector<eng::Vec3> BedSpots(const FightVariant& variant);

/// A dormitory with two rows of beds, and a larger one with three.
FightVariant Dormitory();
FightVariant BigDormitory();

/// Builds a whole fight level into `scene`; the manager first, so every contestant registers.
NTFManager* BuildFightScene(eng::Scene& scene, const FightVariant& variant);

/// The build-list entries of the fight levels, in play order (registers the player template).
std::vector<eng::SceneDef> FightScenes();

}  // namespace game::fight
