// LobbyManager: the lobby scene's controller; places the main camera for the lobby figures.
#pragma once

#include "eng/core/math.h"
#include "flow/level_manager.h"

namespace game {

class LobbyManager : public LevelManager {
 public:
  std::string TypeName() const override { return "LobbyManager"; }

  /// Re-applies the lobby camera pose.
  void Register(Character* character) override;
  /// Remembers the player's figure.
  void RegisterPlayer(Character* player) override { SetPlayer(player); }
  LevelResult UpdateGameState() override { return LevelResult::NotDecided; }
  /// Not supported in the lobby: reports an error and returns false.
  bool IsRevivable() override;

  eng::Vec3 cameraPosition{0, 3, -8};
  eng::Vec3 cameraRotation{10, 0, 0};  ///< Euler degrees

 protected:
  /// Places the camera even when no figure registers.
  void Start() override;
  /// Leaving the lobby never marks a level type as played.
  void OnDestroy() override {}

 private:
  void PlaceCamera();
};

}  // namespace game
