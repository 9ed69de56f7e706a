// The level scenes of the shipped build. Each game adds its variants here.
#include "content/candy/candy_scenes.h"
#include "content/fight/fight_scenes.h"
#include "content/finale/finale_scene.h"
#include "content/glass/glass_scenes.h"
#include "content/level_scenes.h"
#include "content/marbles/marble_scenes.h"
#include "content/paper/paper_scenes.h"
#include "content/redlight/red_light_scenes.h"
#include "content/tug/tug_scenes.h"

namespace game {

// Pairs each level type listed here with the scenes its own game's function returns. The list is
// built anew on every call and handed over by value, so a caller may change its copy; a level type
// without an entry gets no scenes from it.
std::vector<LevelSceneSet> ShippedLevelScenes() {
  return {{LevelType::RedLightGreenLight, redlight::RedLightScenes()},
          {LevelType::Candy, candy::CandyScenes()},
          {LevelType::Tug, tug::TugScenes()},
          {LevelType::Paper, paper::PaperScenes()},
          {LevelType::MarbleThrowing, marbles::MarbleScenes()},
          {LevelType::GlassStepping, glass::GlassScenes()},
          {LevelType::NightTimeFight, fight::FightScenes()},
          {LevelType::EndSeason, finale::FinaleScenes()}};
}

}  // namespace game
