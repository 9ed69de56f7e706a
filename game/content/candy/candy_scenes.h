// The candy level scenes: each variant's tuning and the builder that lays out its room, table, tins,
// needle, guard and player.
#pragma once

#include <string>
#include <vector>

#include "eng/core/color.h"
#include "eng/core/scene.h"

namespace game {
class CandyLevelManager;
}

namespace game::candy {

/// Everything that differs between the candy rooms.
struct CandyVariant {
  std::string name;
  /// Length of the clock, seconds.
  float gameTime = 45.0f;
  /// Tins in the row, 2..5.
  int boxes = 4;
  eng::Color tableTint = eng::Color::White();
  eng::Color floorTint = eng::Color::White();
};

/// What the builder made.
struct CandyLayout {
  eng::Object* root = nullptr;
  CandyLevelManager* manager = nullptr;
};

/// The authored rooms: four tins on a wooden table, and three tins with a shorter clock.
CandyVariant CandyTable();
CandyVariant CandyQuick();

/// Builds a whole candy level into `scene`: the manager first, the room, the table and its tins, the
/// needle, the tongue, the guard and the player's character, the display, lights and a camera when the
/// world has none yet.
CandyLayout BuildCandyScene(eng::Scene& scene, const CandyVariant& variant);

/// The build-list entries of the candy levels, in play order (registers the candy templates).
std::vector<eng::SceneDef> CandyScenes();

}  // namespace game::candy
