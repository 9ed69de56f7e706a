// Defaults of the screens' hooks into the rest of the game.
#include "ui/game_flow_hooks.h"

#include "data/player_data_manager.h"
#include "data/profile.h"
#include "eng/core/log.h"
#include "eng/core/world.h"
#include "services/ad_placement.h"

namespace game {
namespace {

void CallOrLog(const std::function<void()>& fn, std::string_view name) {
  if (fn) {
    fn();
  } else {
    eng::Log::Warning("GameFlowHooks: {} is not set", name);
  }
}

void CallIfSet(const std::function<void()>& fn) {
  if (fn) fn();
}

}  // namespace

GameFlowHooks& GameFlowHooks::Current() {
  static GameFlowHooks hooks;
  return hooks;
}

void GameFlowHooks::Reset() { Current() = GameFlowHooks{}; }

void GameFlowHooks::LoadLobby() const { CallOrLog(loadLobby, "loadLobby"); }
void GameFlowHooks::LoadLevel() const { CallOrLog(loadLevel, "loadLevel"); }
void GameFlowHooks::Revive() const { CallOrLog(revive, "revive"); }
void GameFlowHooks::IncreaseLevel() const { CallOrLog(increaseLevel, "increaseLevel"); }

void GameFlowHooks::ShowInterAdsEndGame(const std::string& placement) const {
  if (showInterAdsEndGame) {
    showInterAdsEndGame(placement);
  } else {
    eng::Log::Warning("GameFlowHooks: showInterAdsEndGame is not set");
  }
}

void GameFlowHooks::AddGold(int amount, std::string_view tag) const {
  if (addGold) {
    addGold(amount, tag);
    return;
  }
  if (PlayerDataManager* data = PlayerData()) {
    Profile(data).AddGold(amount, tag);
  } else {
    eng::Log::Error("GameFlowHooks::AddGold: no player data store ({} coins, {})", amount, tag);
  }
}

int GameFlowHooks::DisplayLevel() const {
  if (displayLevel) return displayLevel();
  const PlayerDataManager* data = PlayerData();
  const DataLevel* record = data ? data->LastDataLevel() : nullptr;
  return record ? record->DisplayLevel() : 1;
}

LevelType GameFlowHooks::CurrentLevelType() const {
  if (currentLevelType) return currentLevelType();
  const PlayerDataManager* data = PlayerData();
  const DataLevel* record = data ? data->LastDataLevel() : nullptr;
  return record ? record->LevelType() : LevelType::RedLightGreenLight;
}

float GameFlowHooks::MoneyStatValue() const {
  if (moneyStatValue) return moneyStatValue();
  PlayerDataManager* data = PlayerData();
  return data ? data->GetStats().GetValue(Stats::Type::Money) : 0.0f;
}

PlayerDataManager* GameFlowHooks::PlayerData() const {
  if (playerData) return playerData();
  eng::World* world = eng::World::Current();
  return world ? world->FindObjectOfType<PlayerDataManager>(true) : nullptr;
}

bool GameFlowHooks::IsRevivable() const { return isRevivable ? isRevivable() : false; }

std::string GameFlowHooks::PlacementRevive() const {
  return placementRevive ? placementRevive() : std::string(ad_placement::kDefaultRevivePlacement);
}

void GameFlowHooks::PlaySoundButton() const { CallIfSet(playSoundButton); }
void GameFlowHooks::PlaySoundReward() const { CallIfSet(playSoundReward); }
void GameFlowHooks::PlayRewardClick() const { CallIfSet(playRewardClick); }

std::vector<ShopOfferView> GameFlowHooks::ShopOffers(TypeEquipment type) const {
  return shopOffers ? shopOffers(type) : std::vector<ShopOfferView>{};
}

}  // namespace game
