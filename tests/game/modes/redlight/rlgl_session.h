// A whole headless game around a small red-light field: the game controller, the UI root and the
// lobby, then the level, driven through the shared game states.
#pragma once

#include "../level_session.h"
#include "content/redlight/red_light_scenes.h"
#include "modes/redlight/rlgl_manager.h"

namespace game::test {

class RedLightSession : public LevelSession {
 protected:
  /// A short field with a handful of bots.
  static redlight::RedLightVariant SmallField(int bots = 6) {
    redlight::RedLightVariant v = redlight::PlainField();
    v.name = "RedLight_Test";
    v.botCount = bots;
    v.length = 30.0f;
    v.gameTime = 45.0f;
    return v;
  }

  void SetUp() override { Open(SmallField()); }

  void Open(const redlight::RedLightVariant& variant) {
    OpenWith({LevelScene(variant, redlight::BuildRedLightScene)});
  }

  /// Loads the level and starts play as the first touch of the stick would.
  RLGLManager* Play() {
    EnterPreparation();
    StartPlay();
    return RLGLManager::Instance();
  }
};

}  // namespace game::test
