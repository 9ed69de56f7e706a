// A whole headless game around one dormitory: the game controller, the UI root and the lobby, then the
// fight, driven through the shared game states.
#pragma once

#include <cstdint>

#include "../level_session.h"
#include "content/fight/fight_scenes.h"
#include "modes/fight/ntf_manager.h"

namespace game::test {

class FightSession : public LevelSession {
 protected:
  static fight::FightVariant SmallRoom(int bots = 4) {
    fight::FightVariant v = fight::Dormitory();
    v.name = "Fight_Test";
    v.botCount = bots;
    return v;
  }

  void SetUp() override { Open(SmallRoom()); }

  void Open(const fight::FightVariant& variant, uint32_t seed = 5) {
    seed_ = seed;
    OpenWith({LevelScene(variant, fight::BuildFightScene)});
  }

  NTFManager* Load() {
    EnterPreparation();
    return NTFManager::Instance();
  }
  /// Loads the level and starts the fight as the first stick move would.
  NTFManager* Play() {
    NTFManager* level = Load();
    StartPlay();
    return level;
  }
};

}  // namespace game::test
