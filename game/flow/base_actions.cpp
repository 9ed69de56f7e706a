// Base actions of the shared states: lobby, in-game, end-game and revive, and the preparation check.
#include "flow/base_actions.h"

#include <algorithm>

#include "data/player_data_manager.h"
#include "data/reward_end_game.h"
#include "flow/flow_services.h"
#include "flow/game_manager.h"
#include "flow/game_ui.h"
#include "flow/level_manager.h"
#include "flow/sound_manager.h"

namespace game {
namespace {
// Turns entering, leaving and updating the shared states into calls on the UI, the sound manager,
// the level and the flow services. Each hook fetches the managers again through their instances
// and skips the steps whose target is absent, so no manager pointer is kept between hooks. The
// only state carried from entry to exit is the end-game result.
GameManager* Manager() {
  return GameManager::Instance();
}
SoundManager* Sound() {
  return SoundManager::Instance();
}
}  // namespace

void LobbyAction::OnEnter() {
  FSMAction::OnEnter();
  GameManager* gm = Manager();
  if (!gm) return;
  SetMovementJoystickEnabled(false);
  IGameUi* ui = gm->GetUi();
  if (ui) ui->ShowLobby(true);
  if (SoundManager* sound = Sound()) sound->PlayFxSound(SoundManager::GameSound::Lobby);
  PlayerDataManager* data = gm->playerDataManager.Get();
  // A non-empty track is required here because the clamp below would otherwise get an upper bound
  // of -1.
  if (ui && data && gm->Profile().GetKey() > 2 && data->dataRewardEndGame &&
      !data->dataRewardEndGame->Datas.empty()) {
    const auto& datas = data->dataRewardEndGame->Datas;
    // With 5 rewards, a stored index of 7 opens reward 4 and an index of -1 opens reward 0.
    const int index = std::clamp(data->GetCurrentIndexRewardEndGame(), 0, static_cast<int>(datas.size()) - 1);
    ui->OpenPopupChestKey(datas[static_cast<size_t>(index)]);
  }
}

void LobbyAction::OnExit() {
  FSMAction::OnExit();
  GameManager* gm = Manager();
  IGameUi* ui = gm ? gm->GetUi() : nullptr;
  if (ui) ui->ShowLobby(false);
  // Stopped even when the game manager is gone, since only the UI call depends on it.
  if (SoundManager* sound = Sound()) sound->StopSound(SoundManager::GameSound::Lobby);
}

void InGameAction::OnEnter() {
  FSMAction::OnEnter();
  if (GameManager* gm = Manager()) {
    if (LevelManager* level = gm->GetLevelManager()) level->StartLevel();
  }
}

void InGameAction::OnExit() {
  FSMAction::OnExit();
  if (SoundManager* sound = Sound()) sound->StopSound(SoundManager::GameSound::BGM);
}

void EndgameAction::OnEnter() {
  FSMAction::OnEnter();
  GameManager* gm = Manager();
  if (!gm) return;
  if (SoundManager* sound = Sound()) sound->StopFootStep();
  SetMovementJoystickEnabled(false);
  IGameUi* ui = gm->GetUi();
  if (ui) ui->ActiveTutHand(false);
  LevelManager* level = gm->GetLevelManager();
  const LevelResult result = level ? level->Result() : LevelResult::NotDecided;
  // Kept so that OnExit stops the same sound that entry started, whatever the level reports by
  // then.
  result_ = result;
  // The amount is only passed to the win screen; this action adds no coins itself.
  const int gold = result == LevelResult::Win ? 100 : 0;
  if (result == LevelResult::Lose) {
    if (ui) ui->OpenUiLose();
    FlowServices::Current().LogEndGame(false, gm->CurrentLevel());
  } else if (result == LevelResult::Win) {
    if (ui) ui->OpenUiWin(gold);
    FlowServices::Current().LogEndGame(true, gm->CurrentLevel());
    gm->SpawnEffWin();
  }
  if (SoundManager* sound = Sound()) sound->PlayFxSound(result);
}

void EndgameAction::OnExit() {
  FSMAction::OnExit();
  GameManager* gm = Manager();
  LevelManager* level = gm ? gm->GetLevelManager() : nullptr;
  if (SoundManager* sound = Sound(); sound && result_ != LevelResult::NotDecided) sound->StopSound(result_);
  // Cleared so that an exit without a new entry finds no result sound to stop.
  result_ = LevelResult::NotDecided;
  if (level) level->OnEndGameExit();
}

void ReviveAction::OnEnter() {
  FSMAction::OnEnter();
  if (SoundManager* sound = Sound()) sound->PlayFxSound(SoundManager::GameSound::BGM);
}

void PreparationAction::OnUpdate() {
  FSMAction::OnUpdate();
  if (CheckStartCondition()) {
    // Nothing here remembers that the level was started: the call repeats on each update while
    // this state stays current and the condition holds.
    if (GameManager* gm = Manager()) gm->StartCurrentLevel();
  }
}

}  // namespace game
