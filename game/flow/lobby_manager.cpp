// LobbyManager: remembers the player's figure and places the main camera for the lobby.
#include "flow/lobby_manager.h"

#include "eng/core/log.h"
#include "eng/core/object.h"
#include "flow/game_manager.h"

namespace game {

void LobbyManager::Register(Character* character) {
  LevelManager::Register(character);
  PlaceCamera();
}

void LobbyManager::Start() {
  PlaceCamera();
  // Runs last because it reports the scene as loaded, which hides the loading cover; the camera is
  // posed by then.
  LevelManager::Start();
}

void LobbyManager::PlaceCamera() {
  GameManager* gm = GameManager::Instance();
  eng::Component* camera = gm ? gm->MainCamera() : nullptr;
  if (!camera) return;
  camera->GetTransform()->SetPositionAndRotation(cameraPosition, eng::Euler(cameraRotation));
}

bool LobbyManager::IsRevivable() {
  eng::Log::Error("LobbyManager::IsRevivable: not implemented");
  return false;
}

}  // namespace game
