// The tug-of-war level scenes: each variant's tuning and the builder that lays out the two platforms,
// the gap between them, the rope with both teams, the camera rig and the display.
#pragma once

#include <string>
#include <vector>

#include "eng/core/color.h"
#include "eng/core/scene.h"

namespace game {
class LevelModeTugManager;
}

namespace eng {
class Object;
}

namespace game::tug {

/// Everything that differs between the tug levels.
struct TugVariant {
  std::string name;
  float gameTime = 45.0f;
  float gravity = -20.0f;
  int teamSize = 10;
  int opponents = 10;
  /// Width of the gap between the platforms, units; the rope's middle is over its middle.
  float gap = 4.0f;
  /// How far the front contestants stand from their edge, and the spacing along the rope.
  float edgeDistance = 3.0f;
  float spacing = 1.15f;
  /// Depth of the pit under the gap.
  float depth = 26.0f;
  float forceTug = 0.045f;
  float speedDown = -0.2f;
  float forcePlayer = 0.05f;
  eng::Color playerDeck = eng::Color::FromHex(0x3C8DDB);
  eng::Color opponentDeck = eng::Color::FromHex(0xD9534F);
};

/// A courtyard between two low towers, and a higher pair of towers at dusk with a wider gap.
TugVariant CourtyardTug();
TugVariant TowerTug();

/// What the builder made.
struct TugLayout {
  LevelModeTugManager* manager = nullptr;
  eng::Object* root = nullptr;
};

/// Builds a whole tug level into `scene`: manager first (every contestant registers with it), the
/// platforms with their "WallOver" edges, the rope with both teams, lights, the camera rig and the
/// display, and a camera when the world has none.
TugLayout BuildTugScene(eng::Scene& scene, const TugVariant& variant);

/// The build-list entries of the tug levels, in play order.
std::vector<eng::SceneDef> TugScenes();

}  // namespace game::tug
