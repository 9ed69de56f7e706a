// GameFlowHooks: what the menu screens ask of the game controller, the level scene, the sound
// service and the shop catalogue, set by their owners; unset hooks fall back to safe defaults.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/level_type.h"
#include "data/type_equipment.h"

namespace game {

struct DataLuckyWheel;
struct DataShopSkin;
struct DataTexture;
class PlayerDataManager;
class UiWin;

/// One shop offer as the free gift sees it: the item id and its `TypeUnlockSkin` flags.
struct ShopOfferView {
  int idSkin = 0;
  int typeUnlock = 0;
};

/// `TypeUnlockSkin` flag of items only won on the lucky wheel.
inline constexpr int kTypeUnlockSpin = 2;

/// Process-wide; main thread only. The calling methods use a slot when it is set and otherwise go to
/// the game itself: the game controller (`GameManager::Instance()`), the current level scene
/// (`LevelManager::Instance()`) and the sound service. The slots let tests and tools stand in for
/// any of them; the game needs to set only `shopOffers`.
struct GameFlowHooks {
  // [SECTION] Game controller
  std::function<void()> loadLobby;
  std::function<void()> loadLevel;
  std::function<void()> revive;
  std::function<void()> increaseLevel;
  /// The end-of-level interstitial with a placement ("end_game_win", "end_game_lose").
  std::function<void(const std::string&)> showInterAdsEndGame;
  /// Adds coins (may be negative) with a source tag; the profile notifies the top bar.
  std::function<void(int, std::string_view)> addGold;
  /// Adds keys (may be negative) with a source tag.
  std::function<void(int, std::string_view)> addKey;
  /// Marks the level record's key as collected; false when it already was.
  std::function<bool()> collectLevelKey;
  /// The day number of the level record (`DisplayLevel`).
  std::function<int()> displayLevel;
  /// The level type of the level record.
  std::function<LevelType()> currentLevelType;
  /// The money upgrade as a fraction (`Stats.GetValue(Money)`: 0.01 per level).
  std::function<float()> moneyStatValue;
  /// The player data store.
  std::function<PlayerDataManager*()> playerData;

  // [SECTION] Current level scene
  std::function<bool()> isRevivable;
  /// The level's revive placement suffix (default "video_reward_").
  std::function<std::string()> placementRevive;
  /// The level's own win screen (null: the UI root's default one).
  std::function<UiWin*()> levelWinScreen;

  // [SECTION] Sound service
  std::function<void()> playSoundButton;
  std::function<void()> playSoundReward;
  std::function<void()> playSoundSpin;
  /// The reward-click one-shot (`GameSound.RewardClick`).
  std::function<void()> playRewardClick;

  // [SECTION] Shop catalogue
  /// The shop offers of one kind (`DataShopSkin.GetDataShop`); empty when unset.
  std::function<std::vector<ShopOfferView>(TypeEquipment)> shopOffers;

  /// The process's hooks.
  static GameFlowHooks& Current();
  /// Clears every slot (tests).
  static void Reset();

  // [SECTION] Calls with defaults
  /// Without a slot and a game controller these log "GameFlowHooks: no game controller for <call>".
  void LoadLobby() const;
  void LoadLevel() const;
  void Revive() const;
  void IncreaseLevel() const;
  void ShowInterAdsEndGame(const std::string& placement) const;
  /// Default: the game controller's `Profile`, else one over the player data store.
  void AddGold(int amount, std::string_view tag) const;
  /// Default: the game controller's `Profile`, else one over the player data store.
  void AddKey(int amount, std::string_view tag) const;
  /// Default: the game controller's level record (`IsKeyCollected`, then set); false without one.
  bool CollectLevelKey() const;
  /// Default: the game controller's level record, else the store's last one, else 1.
  int DisplayLevel() const;
  /// Default: as `DisplayLevel`, else RedLightGreenLight.
  LevelType CurrentLevelType() const;
  /// Default: the game controller's upgrade stats.
  float MoneyStatValue() const;
  /// Default: the game controller's store, else the first PlayerDataManager of the world (inactive
  /// ones included), or null.
  PlayerDataManager* PlayerData() const;
  /// Default: the current level manager's answer; false without one (the lose screen offers a skip).
  bool IsRevivable() const;
  /// Default: the current level manager's, else "video_reward_".
  std::string PlacementRevive() const;
  /// Default: the current level manager's `UIWin()`.
  UiWin* LevelWinScreen() const;
  /// Default: the sound service's one-shots.
  void PlaySoundButton() const;
  void PlaySoundReward() const;
  void PlaySoundSpin() const;
  void PlayRewardClick() const;
  /// Default: the offers of `ShopCatalogue()`.
  std::vector<ShopOfferView> ShopOffers(TypeEquipment type) const;
  /// The player data store's catalogues (the game's boot hands it the authored ones); without a store
  /// or a catalogue: no icons (`DataTexture::None()`), an empty shop, a wheel without slots.
  const DataShopSkin& ShopCatalogue() const;
  const DataTexture& IconCatalogue() const;
  const DataLuckyWheel& LuckyWheelCatalogue() const;
};

}  // namespace game
