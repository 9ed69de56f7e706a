// The marble level scenes: each variant's tuning and the builder that lays out its yard, circle,
// throwing point, marbles, guard and player.
#pragma once

#include <string>
#include <vector>

#include "eng/core/color.h"
#include "eng/core/math.h"
#include "eng/core/scene.h"

namespace game {
class LevelMarbleManager;
}

namespace game::marbles {

/// Everything that differs between the marble yards.
struct MarbleVariant {
  std::string name;
  /// Length of the clock, seconds.
  float gameTime = 30.0f;
  /// The circle: its centre on the ground (distance ahead of the throwing line) and radius, metres.
  float targetDistance = 3.0f;
  float targetRadius = 0.6f;
  /// How far either side of the middle the throwing point may be drawn, metres.
  float throwSpread = 0.45f;
  /// Marbles lying about the yard: their spots on the ground (x, z).
  std::vector<eng::Vec2> lyingMarbles;
  /// The yard's width between its side walls, metres.
  float yardWidth = 7.0f;
  eng::Color groundTint = eng::Color::White();
  eng::Color wallTint = eng::Color::White();
};

/// What the builder made.
struct MarbleLayout {
  eng::Object* root = nullptr;
  LevelMarbleManager* manager = nullptr;
};

/// The authored yards: a wide sand yard, and a narrow alley with a smaller, farther circle.
MarbleVariant MarbleYard();
MarbleVariant MarbleAlley();

/// Builds a whole marble level into `scene`: the manager first, the yard, the circle, the throwing point,
/// the lying marbles, the guard and the player, the display, lights and a camera when the world has
/// none yet.
MarbleLayout BuildMarbleScene(eng::Scene& scene, const MarbleVariant& variant);

/// The build-list entries of the marble levels, in play order.
std::vector<eng::SceneDef> MarbleScenes();

}  // namespace game::marbles
