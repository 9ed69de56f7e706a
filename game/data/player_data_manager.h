// PlayerDataManager: typed access to every persisted player value under its stored key.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data/data_level.h"
#include "data/level_type.h"
#include "data/stats.h"
#include "data/type_equipment.h"
#include "eng/core/component.h"
#include "eng/core/event.h"

namespace game {

struct DataLuckyWheel;
struct DataShopSkin;
struct DataRewardEndGame;
class DataTextureSkin;
class DataTexture;

/// Lives in the main scene. Every operation reads or writes the settings store at once (write-through);
/// static operations need no instance.
class PlayerDataManager : public eng::Behaviour {
 public:
  PlayerDataManager() { SetCallbacks(0); }
  std::string TypeName() const override { return "PlayerDataManager"; }

  /// Fired by Profile when coins change, and when keys are added one at a time.
  eng::Event<TypeItem> actionUITop;

  // Catalogues handed out to the UI and the characters (not owned).
  const DataTexture* dataTexture = nullptr;
  const DataTextureSkin* dataTextureSkin = nullptr;
  const DataRewardEndGame* dataRewardEndGame = nullptr;
  const DataLuckyWheel* dataLuckyWheel = nullptr;
  const DataShopSkin* dataShopSkin = nullptr;

  // [SECTION] Progression
  /// Where the level record is stored.
  static constexpr std::string_view kDataLevelKey = "DataLevel2_0";
  /// Reads the stored level record (a fresh one when absent or unreadable) into the record this
  /// store owns and returns it; the game manager borrows it from here. Saving it, or a copy of it,
  /// writes it back while this store lives.
  DataLevel& GetDataLevel(const LevelConstraint& constraint);
  /// Makes `record` the owned record and writes it.
  void SetDataLevel(const DataLevel& record);
  /// The stored level record on its own (no store component needed); nullopt when absent or unreadable.
  static std::optional<DataLevel> ReadStoredDataLevel();
  Stats GetStats();
  void SetStats(const Stats& stats);

  // [SECTION] Currency
  int GetGold() const;
  void SetGold(int gold);
  int GetKey() const;
  void SetKey(int keys);

  // [SECTION] Equipment
  bool GetUnlockSkin(TypeEquipment type, int id) const;
  /// Marks the item owned and equips it.
  void SetUnlockSkin(TypeEquipment type, int id);
  int GetIdEquipSkin(TypeEquipment type) const;
  void SetIdEquipSkin(TypeEquipment type, int id);
  int GetNumberWatchVideoSkin(TypeEquipment type, int id) const;
  void SetNumberWatchVideoSkin(TypeEquipment type, int id, int number);

  // [SECTION] End-game rewards
  int GetCurrentIndexRewardEndGame() const;
  void SetCurrentIndexRewardEndGame(int index);
  int GetProcessReceiveRewardEndGame() const;
  void SetProcessReceiveRewardEndGame(int progress);
  /// Moves "CurrentRewardEndGame" on by one, stopping at the track's last entry.
  void AdvanceRewardEndGame();

  // [SECTION] Lucky wheel and gift
  /// Defaults to the wheel catalogue's daily spin count.
  int GetNumberWatchDailyVideo() const;
  void SetNumberWatchDailyVideo(int n);
  bool GetFreeSpin() const;
  void SetFreeSpin(bool free);
  int GetNumberWatchVideoSpin() const;
  void SetNumberWatchVideoSpin(int n);
  std::string GetTimeLoginSpinFreeWheel() const;
  void SetTimeLoginSpinFreeWheel(const std::string& t);
  std::string GetTimeLoginSpinVideo() const;
  void SetTimeLoginSpinVideo(const std::string& t);
  std::string GetTimeLoginOpenGift() const;
  void SetTimeLoginOpenGift(const std::string& t);

  // [SECTION] Settings and ads
  bool GetSoundSetting() const;
  void SetSoundSetting(bool on);
  bool GetMusicSetting() const;
  void SetMusicSetting(bool on);
  bool IsNoAds() const;
  void SetNoAds();

  // [SECTION] Level-type video flags and minigame tuning
  static void SetLevelAds(LevelType type);
  static bool GetLevelAds(LevelType type);
  static int GetRLGLLevelDifficulty();
  static void SetRLGLLevelDifficulty(int d);
  static int GetNTFLevelDifficulty();
  static void SetNTFLevelDifficulty(int d);
  static int GetSurvivorCount();
  static void SetSurvivalCount(int n);
  /// The last season whose finale prize was credited ("SeasonPrizeReceived"; 0 when none was).
  static int GetSeasonPrizeReceived();
  static void SetSeasonPrizeReceived(int season);
  static float GetRatioDiffGameTug();
  static void SetRatioDiffGameTug(float r);
  static int GetDiffGameTug();
  static void SetDiffGameTug(int d);
  int GetBridgeGlassCount(int defaultValue) const;
  void SetBridgeGlassCount(int n);
  static float GetRatioDiffGamePaperHit();
  static void SetRatioDiffGamePaperHit(float r);
  static float GetTimeMovePointPaperHit();
  static void SetTimeMovePointPaperHit(float t);
  /// True while no marble game was played yet.
  bool GetFirstPlayMarble() const;
  void SetFirstPlayMarble();
  int GetTargetGameMarble() const;
  void SetTargetGameMarble(int n);
  /// The play counter "NumberPlay" (0 when absent); a paid rewarded video stores -1.
  static int GetNumberPlay();
  static void SetNumberPlay(int n);

  /// Stored keys built from parts.
  static std::string LevelAdsKey(LevelType type);
  static std::string UnlockKey(TypeEquipment type, int id);
  static std::string EquipKey(TypeEquipment type);
  static std::string WatchVideoKey(TypeEquipment type, int id);

  /// The owned level record (none before the first read or write).
  DataLevel* LevelRecord() { return dataLevel_.has_value() ? &*dataLevel_ : nullptr; }
  const DataLevel* LastDataLevel() const { return dataLevel_.has_value() ? &*dataLevel_ : nullptr; }

 private:
  /// Saves of the owned record (and its copies) come back here through a handle, so a record that
  /// outlives its store saves nothing instead of reaching a freed one.
  void AdoptDataLevel(DataLevel record);

  std::optional<DataLevel> dataLevel_;
};

}  // namespace game
