// LevelManager base: registration with the game manager, result, end of game and the video flag.
#include "flow/level_manager.h"

#include <algorithm>

#include "data/player_data_manager.h"
#include "eng/core/log.h"
#include "flow/game_manager.h"
#include "flow/lobby_manager.h"
#include "flow/sound_manager.h"

namespace game {

// Connects a scene's controller to the game manager. Awake makes it the current instance, Start
// sets the level up and reports it as loaded, and EndGame stores the result and asks for the
// delayed end. The level type is marked as played either there or on removal.
void LevelManager::Awake() {
  instance_ = this;
  if (!dynamic_cast<LobbyManager*>(this)) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayFxSound(SoundManager::GameSound::BGM);
  }
}

void LevelManager::Start() {
  SetUpLevelEnvironment();
  if (GameManager* gm = GameManager::Instance()) gm->OnLevelFinishedLoading(this);
}

void LevelManager::SetUpLevelEnvironment() {
  ResetLevelState();
}

void LevelManager::ResetLevelState() {
  result_ = LevelResult::NotDecided;
}

void LevelManager::EndGame(LevelResult result) {
  result_ = result;
  if (GameManager* gm = GameManager::Instance()) gm->DelayedEndgame(result);
  // Marked now, while the record still names the level just played; the delayed end may raise it.
  MarkTypePlayed();
  isGameEnded = true;
}

void LevelManager::MarkTypePlayed() {
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  DataLevel& record = gm->DataLevel();
  PlayerDataManager::SetLevelAds(record.LevelType());
}

void LevelManager::Register(Character* character) {
  characters_.push_back(character);
}

void LevelManager::Unregister(Character* character) {
  std::erase(characters_, character);
  if (player_ == character) player_ = nullptr;
}

void LevelManager::OnDestroy() {
  if (!isGameEnded) MarkTypePlayed();
  // The next scene's manager may already have taken over the instance, and must keep it.
  if (instance_.Get() == this) instance_.Reset();
}

}  // namespace game
