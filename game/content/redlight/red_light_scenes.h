// The red-light level scenes: each variant's tuning data and the builder that lays its field out.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "content/redlight/rlgl_contestants.h"
#include "eng/core/color.h"
#include "eng/core/curve.h"
#include "eng/core/math.h"
#include "eng/core/scene.h"

namespace game {
class RLGLManager;
}

namespace game::redlight {

/// A block of cover: bots hide in the spots on its near side (away from the doll) and leave by the
/// exits round its ends.
struct CoverBlock {
  eng::Vec3 center;  ///< on the ground (y = 0)
  eng::Vec3 size{3.0f, 2.2f, 1.6f};
  int spots = 3;
};

/// A patch of the field kept free for a hazard another part of the game places (mines, knives).
struct HazardZone {
  eng::Vec2 center;  ///< x, z
  eng::Vec2 size;    ///< x, z
};

/// A share of the crowd that runs one way.
struct BotMix {
  float share = 1.0f;
  BotTuning tuning;
};

/// Everything that differs between the red-light fields.
struct RedLightVariant {
  std::string name;
  float gameTime = 60.0f;
  eng::Curve redTime = eng::Curve::Linear(0.0f, 2.0f, 1.0f, 4.0f);
  int botCount = 45;
  std::vector<BotMix> bots;
  /// Field width (x) and the run from the start line (z = 0) to the finish line, units.
  float width = 36.0f;
  float length = 80.0f;
  /// Doll's distance beyond the finish line, and its scale.
  float dollDistance = 14.0f;
  float dollScale = 2.4f;
  /// Seconds between two shots: a dozen a second, so a crowd caught running is shot within a second.
  float timeDelayEachKill = 0.08f;
  std::vector<CoverBlock> cover;
  /// Left free for mines and knife pick-ups.
  std::vector<HazardZone> mineZones;
  std::vector<eng::Vec2> knifeSpots;
  eng::Color groundTint = eng::Color::White();
};

/// What the builder made, for the code that adds to a field (hazards, tools).
struct FieldLayout {
  const RedLightVariant* variant = nullptr;
  eng::Scene* scene = nullptr;
  eng::Object* root = nullptr;
  RLGLManager* manager = nullptr;
  float finishZ = 0.0f;
};

/// Adds to a built field (called at the end of every build of the variants it was registered for).
using FieldDecorator = std::function<void(const FieldLayout& field)>;

/// The three authored fields: a plain run, a run with blocks of cover, and a run with room for
/// mines and knives.
RedLightVariant PlainField();
RedLightVariant ObstacleField();
RedLightVariant MineField();

/// Builds a whole red-light level into `scene`: manager (first, so every contestant registers),
/// ground, walls, finish line, doll and guards, cover, the crowd and the player, the display, lights,
/// and a camera when the world has no main camera yet.
FieldLayout BuildRedLightScene(eng::Scene& scene, const RedLightVariant& variant);

/// Registers `decorate` for the variant named `variantName` ("" for every variant). Decorators run in
/// registration order.
void AddFieldDecorator(std::string variantName, FieldDecorator decorate);
void ClearFieldDecorators();

/// The build-list entries of the red-light levels, in play order. Also registers the red-light
/// templates by path ("RedLight/Bullet", "RedLight/Knife", "RedLight/Player").
std::vector<eng::SceneDef> RedLightScenes();

}  // namespace game::redlight
