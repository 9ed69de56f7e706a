// Stored keys and defaults of every persisted player value.
#include "data/player_data_manager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "data/data_lucky_wheel.h"
#include "data/reward_end_game.h"
#include "eng/core/handle.h"
#include "eng/platform/preferences.h"

namespace game {
namespace {
// Turns typed getters and setters into reads and writes of the settings store under fixed text
// keys. Simple values are not cached: a getter asks the store and supplies a default for an absent
// key, and a setter writes at once, so instance and static calls see the same data. The level
// record differs: it is parsed from JSON into a member, lent out by reference, and given a saver
// that leads back to SetDataLevel. Write failures are dropped, so a setter gives its caller no
// sign of one. Changing a key or default changes what existing players read back.
eng::KeyValueStore& Store() {
  return eng::Preferences::Store();
}

// The store logs its own failures; the game carries on with what it has.
void Write(eng::Status status) {
  (void)status;
}
void SetInt(std::string_view key, int value) {
  Write(Store().SetInt(key, value));
}
int GetInt(std::string_view key, int fallback) {
  return Store().GetInt(key, fallback);
}
void SetBool(std::string_view key, bool value) {
  SetInt(key, value ? 1 : 0);
}

bool IsBlank(const std::string& s) {
  for (char c : s) {
    // The cast matters because std::isspace is undefined for negative values, which a plain char
    // can hold for non-ASCII bytes.
    if (!std::isspace(static_cast<unsigned char>(c))) return false;
  }
  return true;
}
}  // namespace

std::string PlayerDataManager::LevelAdsKey(LevelType type) {
  // The key depends on the type's name, not its number, so all values outside the enum would share
  // "Unknown_ads".
  return fmt::format("{}_ads", LevelTypeName(type));
}
std::string PlayerDataManager::UnlockKey(TypeEquipment type, int id) {
  return fmt::format("DataTypeSkin{}{}", TypeEquipmentName(type), id);
}
std::string PlayerDataManager::EquipKey(TypeEquipment type) {
  return fmt::format("DataEquipSkin{}", TypeEquipmentName(type));
}
std::string PlayerDataManager::WatchVideoKey(TypeEquipment type, int id) {
  return fmt::format("DataNumberWatchVideo{}{}", TypeEquipmentName(type), id);
}

std::optional<DataLevel> PlayerDataManager::ReadStoredDataLevel() {
  const std::string text = Store().GetString(kDataLevelKey, "");
  return text.empty() ? std::nullopt : DataLevel::FromJson(text);
}

// Every call reads the store again and overwrites the owned record, so changes made through an
// earlier reference but not saved are lost. The constraint is used only to build a fresh record; a
// parsed one is not given it here.
DataLevel& PlayerDataManager::GetDataLevel(const LevelConstraint& constraint) {
  std::optional<DataLevel> record = ReadStoredDataLevel();
  AdoptDataLevel(record ? std::move(*record) : DataLevel(constraint));
  return *dataLevel_;
}

void PlayerDataManager::SetDataLevel(const DataLevel& record) {
  // When the owned record saves itself, its own address arrives here and adoption is skipped;
  // assigning it would replace the saver while that saver is still running. A copy has another
  // address, so it first becomes the owned record and is then written.
  if (&record != LastDataLevel()) AdoptDataLevel(record);
  Write(Store().SetString(kDataLevelKey, record.ToJson()));
}

void PlayerDataManager::AdoptDataLevel(DataLevel record) {
  // Replaces whatever saver the record arrived with, so a record taken from elsewhere also saves
  // through this store from now on.
  record.SetSaver([store = eng::Ref<PlayerDataManager>(this)](const DataLevel& saved) {
    if (store) store->SetDataLevel(saved);
  });
  // Only the first adoption constructs the member. Later ones assign into it, which also keeps the
  // address that SetDataLevel compares against stable.
  if (dataLevel_) {
    *dataLevel_ = std::move(record);  // in place: a borrowed reference stays good
  } else {
    dataLevel_.emplace(std::move(record));
  }
}

// Returns a separate copy on each call, so changes to one are not seen by another until they are
// saved and read again. Blank or unreadable text gives default stats.
Stats PlayerDataManager::GetStats() {
  const std::string text = Store().GetString("Stats", "");
  std::optional<Stats> stats;
  if (!IsBlank(text)) stats = Stats::FromJson(text);
  if (!stats) stats = Stats();
  // The stats go to the settings store itself, which needs no store component.
  stats->SetSaver([](const Stats& s) { Write(Store().SetString("Stats", s.ToJson())); });
  return *stats;
}

void PlayerDataManager::SetStats(const Stats& stats) {
  Write(Store().SetString("Stats", stats.ToJson()));
}

int PlayerDataManager::GetGold() const {
  return GetInt("GOLD", 0);
}
// Stores the total as given, without a range check, and does not fire actionUITop.
void PlayerDataManager::SetGold(int gold) {
  SetInt("GOLD", gold);
}
int PlayerDataManager::GetKey() const {
  return GetInt("KEY", 0);
}
void PlayerDataManager::SetKey(int keys) {
  SetInt("KEY", keys);
}

bool PlayerDataManager::GetUnlockSkin(TypeEquipment type, int id) const {
  return GetInt(UnlockKey(type, id), 0) != 0;
}
void PlayerDataManager::SetUnlockSkin(TypeEquipment type, int id) {
  // Ownership is written before the item is equipped. These are two separate writes, so stopping
  // between them leaves an item owned but not worn, rather than worn but not owned.
  SetInt(UnlockKey(type, id), 1);
  SetIdEquipSkin(type, id);
}
int PlayerDataManager::GetIdEquipSkin(TypeEquipment type) const {
  // The default is -1 because 0 is a usable item id; -1 therefore means that nothing was equipped
  // for this kind.
  return GetInt(EquipKey(type), -1);
}
void PlayerDataManager::SetIdEquipSkin(TypeEquipment type, int id) {
  SetInt(EquipKey(type), id);
}
int PlayerDataManager::GetNumberWatchVideoSkin(TypeEquipment type, int id) const {
  return GetInt(WatchVideoKey(type, id), 0);
}
void PlayerDataManager::SetNumberWatchVideoSkin(TypeEquipment type, int id, int number) {
  SetInt(WatchVideoKey(type, id), number);
}

int PlayerDataManager::GetCurrentIndexRewardEndGame() const {
  return GetInt("CurrentRewardEndGame", 0);
}
void PlayerDataManager::SetCurrentIndexRewardEndGame(int index) {
  SetInt("CurrentRewardEndGame", index);
}
int PlayerDataManager::GetProcessReceiveRewardEndGame() const {
  return GetInt("ProcessReceiveEndGame", 0);
}
void PlayerDataManager::SetProcessReceiveRewardEndGame(int progress) {
  SetInt("ProcessReceiveEndGame", progress);
}

int PlayerDataManager::GetNumberWatchDailyVideo() const {
  // The catalogue's count applies only until a value is stored: with 3 daily spins an absent key
  // reads 3, and after storing 2 it reads 2. Without a catalogue the default is 0.
  return GetInt("NumberWatchDailyVideo", dataLuckyWheel ? dataLuckyWheel->NumberSpinDaily : 0);
}

void PlayerDataManager::AdvanceRewardEndGame() {
  int next = GetCurrentIndexRewardEndGame() + 1;
  if (dataRewardEndGame && !dataRewardEndGame->Datas.empty())
    next = std::min(next, static_cast<int>(dataRewardEndGame->Datas.size()) - 1);
  // The lower bound matters only for a stored index below -1: -5 would become -4 and is raised to
  // 0.
  SetCurrentIndexRewardEndGame(std::max(0, next));
}
void PlayerDataManager::SetNumberWatchDailyVideo(int n) {
  SetInt("NumberWatchDailyVideo", n);
}
bool PlayerDataManager::GetFreeSpin() const {
  // An absent key reads as 1, so a new player starts with a free spin.
  return GetInt("FreeSpin", 1) > 0;
}
void PlayerDataManager::SetFreeSpin(bool free) {
  SetBool("FreeSpin", free);
}
int PlayerDataManager::GetNumberWatchVideoSpin() const {
  return GetInt("NumberWatchVideoSpin", 0);
}
void PlayerDataManager::SetNumberWatchVideoSpin(int n) {
  SetInt("NumberWatchVideoSpin", n);
}
std::string PlayerDataManager::GetTimeLoginSpinFreeWheel() const {
  return Store().GetString("TimeSpinFreeWheel", "");
}
void PlayerDataManager::SetTimeLoginSpinFreeWheel(const std::string& t) {
  Write(Store().SetString("TimeSpinFreeWheel", t));
}
std::string PlayerDataManager::GetTimeLoginSpinVideo() const {
  return Store().GetString("TimeLoginSpinVideo", "");
}
void PlayerDataManager::SetTimeLoginSpinVideo(const std::string& t) {
  Write(Store().SetString("TimeLoginSpinVideo", t));
}
std::string PlayerDataManager::GetTimeLoginOpenGift() const {
  return Store().GetString("TimeLoginOpenGift", "");
}
void PlayerDataManager::SetTimeLoginOpenGift(const std::string& t) {
  Write(Store().SetString("TimeLoginOpenGift", t));
}

bool PlayerDataManager::GetSoundSetting() const {
  // Sound is on until it is switched off; a stored value other than 1 also reads as off.
  return GetInt("SoundSetting", 1) == 1;
}
void PlayerDataManager::SetSoundSetting(bool on) {
  SetBool("SoundSetting", on);
}
bool PlayerDataManager::GetMusicSetting() const {
  return GetInt("MusicSetting", 1) == 1;
}
void PlayerDataManager::SetMusicSetting(bool on) {
  SetBool("MusicSetting", on);
}
bool PlayerDataManager::IsNoAds() const {
  return GetInt("NoAds", 0) == 1;
}
void PlayerDataManager::SetNoAds() {
  // This is one-way: no method of this class clears the flag again.
  SetInt("NoAds", 1);
}

void PlayerDataManager::SetLevelAds(LevelType type) {
  SetInt(LevelAdsKey(type), 1);
}
bool PlayerDataManager::GetLevelAds(LevelType type) {
  return GetInt(LevelAdsKey(type), 0) == 1;
}
int PlayerDataManager::GetRLGLLevelDifficulty() {
  return GetInt("RLGLLevelDifficulty", 1);
}
void PlayerDataManager::SetRLGLLevelDifficulty(int d) {
  SetInt("RLGLLevelDifficulty", d);
}
int PlayerDataManager::GetNTFLevelDifficulty() {
  return GetInt("NTFLevelDifficulty", 0);
}
void PlayerDataManager::SetNTFLevelDifficulty(int d) {
  SetInt("NTFLevelDifficulty", d);
}
int PlayerDataManager::GetSurvivorCount() {
  return GetInt("SurvivorCount", 1);
}
void PlayerDataManager::SetSurvivalCount(int n) {
  // The setter says Survival and the getter Survivor, but both use the key "SurvivorCount", which
  // must stay the same in the two.
  SetInt("SurvivorCount", n);
}
int PlayerDataManager::GetSeasonPrizeReceived() {
  return GetInt("SeasonPrizeReceived", 0);
}
void PlayerDataManager::SetSeasonPrizeReceived(int season) {
  SetInt("SeasonPrizeReceived", season);
}
float PlayerDataManager::GetRatioDiffGameTug() {
  return Store().GetFloat("RatioDiffGameTug", 1.0f);
}
void PlayerDataManager::SetRatioDiffGameTug(float r) {
  Write(Store().SetFloat("RatioDiffGameTug", r));
}
int PlayerDataManager::GetDiffGameTug() {
  return GetInt("DiffGameTug", 0);
}
void PlayerDataManager::SetDiffGameTug(int d) {
  SetInt("DiffGameTug", d);
}
int PlayerDataManager::GetBridgeGlassCount(int defaultValue) const {
  // The caller's default is returned but not stored, so callers passing different defaults get
  // different counts until one is set.
  return GetInt("GlassCount", defaultValue);
}
void PlayerDataManager::SetBridgeGlassCount(int n) {
  SetInt("GlassCount", n);
}
float PlayerDataManager::GetRatioDiffGamePaperHit() {
  return Store().GetFloat("RatioDiffGamePaperHit", 1.0f);
}
void PlayerDataManager::SetRatioDiffGamePaperHit(float r) {
  Write(Store().SetFloat("RatioDiffGamePaperHit", r));
}
float PlayerDataManager::GetTimeMovePointPaperHit() {
  return Store().GetFloat("TimeMovePointPaperHit", 0.5f);
}
void PlayerDataManager::SetTimeMovePointPaperHit(float t) {
  Write(Store().SetFloat("TimeMovePointPaperHit", t));
}
bool PlayerDataManager::GetFirstPlayMarble() const {
  // The flag is stored inverted: absent or 0 means no game was played yet, and SetFirstPlayMarble
  // writes 1 to end that state.
  return GetInt("FirstPlayMarble", 0) == 0;
}
void PlayerDataManager::SetFirstPlayMarble() {
  SetInt("FirstPlayMarble", 1);
}
int PlayerDataManager::GetTargetGameMarble() const {
  return GetInt("TargetGameMarble", 1);
}
void PlayerDataManager::SetTargetGameMarble(int n) {
  SetInt("TargetGameMarble", n);
}
int PlayerDataManager::GetNumberPlay() {
  return GetInt("NumberPlay", 0);
}
void PlayerDataManager::SetNumberPlay(int n) {
  SetInt("NumberPlay", n);
}

}  // namespace game
