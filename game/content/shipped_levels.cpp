// The level scenes of the shipped build. Each game adds its variants here.
#include "content/level_scenes.h"

namespace game {

std::vector<LevelSceneSet> ShippedLevelScenes() { return {}; }

}  // namespace game
