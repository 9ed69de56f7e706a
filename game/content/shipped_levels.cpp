// The level scenes of the shipped build. Each game adds its variants here.
#include "content/level_scenes.h"
#include "content/redlight/red_light_scenes.h"
#include "content/tug/tug_scenes.h"

namespace game {

std::vector<LevelSceneSet> ShippedLevelScenes() {
  return {{LevelType::RedLightGreenLight, redlight::RedLightScenes()}, {LevelType::Tug, tug::TugScenes()}};
}

}  // namespace game
