// Defaults of the screens' hooks into the rest of the game.
#include "ui/game_flow_hooks.h"

#include "data/data_lucky_wheel.h"
#include "data/data_shop_skin.h"
#include "data/data_texture.h"
#include "data/player_data_manager.h"
#include "data/profile.h"
#include "eng/core/log.h"
#include "eng/core/world.h"
#include "flow/game_manager.h"
#include "flow/level_manager.h"
#include "flow/sound_manager.h"
#include "services/ad_placement.h"

namespace game {
namespace {

// The hook when set, else the game controller's operation; logs when neither exists.
void CallOrManager(const std::function<void()>& fn, void (GameManager::*operation)(), std::string_view name) {
  if (fn) {
    fn();
  } else if (GameManager* gm = GameManager::Instance()) {
    (gm->*operation)();
  } else {
    eng::Log::Warning("GameFlowHooks: no game controller for {}", name);
  }
}

// Unlike CallOrManager this stays silent when nothing can play. The current world is tested before
// SoundManager::Instance() is called, so without a world the lookup is not even made.
void CallOrSound(const std::function<void()>& fn, void (SoundManager::*operation)()) {
  if (fn) {
    fn();
  } else if (eng::World::Current()) {
    if (SoundManager* sound = SoundManager::Instance()) (sound->*operation)();
  }
}

}  // namespace

// Returns the one shared object by reference, so a hook assigned through it takes effect for later
// callers across the process.
GameFlowHooks& GameFlowHooks::Current() {
  static GameFlowHooks hooks;
  return hooks;
}

// Assigns a default-constructed object over the shared one; the object stays where it is, so
// references taken earlier from Current() remain valid.
void GameFlowHooks::Reset() {
  Current() = GameFlowHooks{};
}

void GameFlowHooks::LoadLobby() const {
  CallOrManager(loadLobby, &GameManager::LoadLobby, "LoadLobby");
}
void GameFlowHooks::LoadLevel() const {
  CallOrManager(loadLevel, &GameManager::LoadLevel, "LoadLevel");
}
void GameFlowHooks::Revive() const {
  CallOrManager(revive, &GameManager::Revive, "Revive");
}
void GameFlowHooks::IncreaseLevel() const {
  CallOrManager(increaseLevel, &GameManager::IncreaseLevel, "IncreaseLevel");
}

// Spelled out rather than sent through CallOrManager, whose member pointer takes no argument and
// could not pass the placement.
void GameFlowHooks::ShowInterAdsEndGame(const std::string& placement) const {
  if (showInterAdsEndGame) {
    showInterAdsEndGame(placement);
  } else if (GameManager* gm = GameManager::Instance()) {
    gm->ShowInterAdsEndGame(placement);
  } else {
    eng::Log::Warning("GameFlowHooks: no game controller for ShowInterAdsEndGame");
  }
}

// Exactly one route gets the coins: the hook, then the game controller's profile, then a profile
// made around the player data store. If all three are missing, the amount is not credited and goes
// to the error log.
void GameFlowHooks::AddGold(int amount, std::string_view tag) const {
  if (addGold) {
    addGold(amount, tag);
    return;
  }
  if (GameManager* gm = GameManager::Instance()) {
    gm->Profile().AddGold(amount, tag);
  } else if (PlayerDataManager* data = PlayerData()) {
    Profile(data).AddGold(amount, tag);
  } else {
    eng::Log::Error("GameFlowHooks::AddGold: no player data store ({} coins, {})", amount, tag);
  }
}

// Asks the hook, then the running game, then the last level record in the player data. With
// neither a store nor a record the answer is 1, so callers get a number to show in each case.
int GameFlowHooks::DisplayLevel() const {
  if (displayLevel) return displayLevel();
  if (GameManager* gm = GameManager::Instance()) return gm->DataLevel().DisplayLevel();
  const PlayerDataManager* data = PlayerData();
  const DataLevel* record = data ? data->LastDataLevel() : nullptr;
  return record ? record->DisplayLevel() : 1;
}

// Follows the same order as DisplayLevel, so the number and the type come from the same record
// when neither hook is set.
LevelType GameFlowHooks::CurrentLevelType() const {
  if (currentLevelType) return currentLevelType();
  if (GameManager* gm = GameManager::Instance()) return gm->DataLevel().LevelType();
  const PlayerDataManager* data = PlayerData();
  const DataLevel* record = data ? data->LastDataLevel() : nullptr;
  return record ? record->LevelType() : LevelType::RedLightGreenLight;
}

// Needs no controller check, because Stats() is called on the class and not through an instance.
float GameFlowHooks::MoneyStatValue() const {
  if (moneyStatValue) return moneyStatValue();
  return GameManager::Stats().GetValue(Stats::Type::Money);
}

// The other lookups here reach the player data through this method, so setting the playerData hook
// redirects them too. The result can be null and callers have to test it.
PlayerDataManager* GameFlowHooks::PlayerData() const {
  if (playerData) return playerData();
  // A controller whose playerDataManager is unset does not end the search; the lookup goes on to
  // the current world.
  if (GameManager* gm = GameManager::Instance(); gm && gm->playerDataManager)
    return gm->playerDataManager.Get();
  eng::World* world = eng::World::Current();
  return world ? world->FindObjectOfType<PlayerDataManager>(true) : nullptr;
}

// Without a level manager the answer is false, so no revive is offered outside a level.
bool GameFlowHooks::IsRevivable() const {
  if (isRevivable) return isRevivable();
  LevelManager* level = LevelManager::Instance();
  return level && level->IsRevivable();
}

std::string GameFlowHooks::PlacementRevive() const {
  if (placementRevive) return placementRevive();
  const LevelManager* level = LevelManager::Instance();
  return level ? level->PlacementRevive() : std::string(ad_placement::kDefaultRevivePlacement);
}

// Null when no level manager exists, so the result must be tested before use.
UiWin* GameFlowHooks::LevelWinScreen() const {
  if (levelWinScreen) return levelWinScreen();
  const LevelManager* level = LevelManager::Instance();
  return level ? level->UIWin() : nullptr;
}

void GameFlowHooks::PlaySoundButton() const {
  CallOrSound(playSoundButton, &SoundManager::PlaySoundButton);
}
void GameFlowHooks::PlaySoundReward() const {
  CallOrSound(playSoundReward, &SoundManager::PlaySoundReward);
}
void GameFlowHooks::PlaySoundSpin() const {
  CallOrSound(playSoundSpin, &SoundManager::PlaySoundSpin);
}

// PlayFxSound takes the sound to play as an argument, which does not fit CallOrSound, so its world
// and manager checks are repeated here.
void GameFlowHooks::PlayRewardClick() const {
  if (playRewardClick) {
    playRewardClick();
  } else if (eng::World::Current()) {
    if (SoundManager* sound = SoundManager::Instance())
      sound->PlayFxSound(SoundManager::GameSound::RewardClick);
  }
}

// Without the hook, each catalogue entry of this type is reduced to its skin id and unlock type,
// in catalogue order. The views are copies, so changing them leaves the catalogue as it was.
std::vector<ShopOfferView> GameFlowHooks::ShopOffers(TypeEquipment type) const {
  if (shopOffers) return shopOffers(type);
  std::vector<ShopOfferView> views;
  for (const DataShop& offer : ShopCatalogue().GetDataShop(type))
    views.push_back({offer.idSkin, offer.typeUnlock});
  return views;
}

// The empty catalogue is static so that the returned reference outlives the call. Otherwise the
// reference points at the catalogue held through the player data and should not be kept longer
// than that.
const DataShopSkin& GameFlowHooks::ShopCatalogue() const {
  static const DataShopSkin kEmpty;
  const PlayerDataManager* data = PlayerData();
  return data && data->dataShopSkin ? *data->dataShopSkin : kEmpty;
}

const DataTexture& GameFlowHooks::IconCatalogue() const {
  const PlayerDataManager* data = PlayerData();
  return data && data->dataTexture ? *data->dataTexture : DataTexture::None();
}

const DataLuckyWheel& GameFlowHooks::LuckyWheelCatalogue() const {
  static const DataLuckyWheel kNoSlots;
  const PlayerDataManager* data = PlayerData();
  return data && data->dataLuckyWheel ? *data->dataLuckyWheel : kNoSlots;
}

// Takes the same three routes as AddGold, in the same order, with the error log as the last
// resort.
void GameFlowHooks::AddKey(int amount, std::string_view tag) const {
  if (addKey) {
    addKey(amount, tag);
  } else if (GameManager* gm = GameManager::Instance()) {
    gm->Profile().AddKey(amount, tag);
  } else if (PlayerDataManager* data = PlayerData()) {
    Profile(data).AddKey(amount, tag);
  } else {
    eng::Log::Error("GameFlowHooks::AddKey: no player data store ({} keys, {})", amount, tag);
  }
}

// True only for the call that marks the key: the first sets the flag on the level record, and a
// repeat on that record finds it set and returns false. AddKey is not called here, so the count is
// a separate step. A set hook decides alone and this method then leaves the record untouched.
bool GameFlowHooks::CollectLevelKey() const {
  if (collectLevelKey) return collectLevelKey();
  GameManager* gm = GameManager::Instance();
  if (!gm || gm->DataLevel().IsKeyCollected()) return false;
  gm->DataLevel().SetIsKeyCollected(true);
  return true;
}

}  // namespace game
