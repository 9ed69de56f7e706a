// The level scenes of the shipped build. Each game adds its variants here.
#include "content/level_scenes.h"
#include "content/candy/candy_scenes.h"
#include "content/redlight/red_light_scenes.h"

namespace game {

std::vector<LevelSceneSet> ShippedLevelScenes() {
  return {{LevelType::RedLightGreenLight, redlight::RedLightScenes()}, {LevelType::Candy, candy::CandyScenes()}};
}

}  // namespace game
