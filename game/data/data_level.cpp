// Level record: build index, advancing, season number and the stored JSON form.
#include "data/data_level.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "eng/core/log.h"
#include "eng/core/math.h"
#include "eng/platform/json_reader.h"

namespace game {

// Moves to the next variant and starts over after the last one. With 3 variants, 2 becomes 3, and
// 3 becomes 4, which exceeds the count, so both numbers return to 1.
int LevelTypeInfo::IncreaseLevel(const LevelConstraint& constraint) {
  const int count = constraint.GetLevelCount(levelType);
  currentLevel = eng::SaturatingAdd(currentLevel, 1);
  maxLevel = std::max(maxLevel, currentLevel);
  // Testing maxLevel is enough, because the line above has made it at least as large as
  // currentLevel.
  if (maxLevel > count) {
    currentLevel = 1;
    maxLevel = 1;
  }
  return currentLevel;
}

void LevelTypeInfo::SetLevel(int level, const LevelConstraint& constraint) {
  const int count = constraint.GetLevelCount(levelType);
  // The inner max keeps the bounds in order when the type has no variants: std::clamp is undefined
  // if the upper bound is below the lower. maxLevel is left as it was.
  currentLevel = std::clamp(level, 1, std::max(1, count));
}

DataLevel::DataLevel() {
  FillMissingTypes();
}

DataLevel::DataLevel(const LevelConstraint& constraint) : levelConstraint_(constraint) {
  FillMissingTypes();
}

// Adds only the types that are absent and leaves existing progress alone. It relies on the enum
// values running from 0 to kLevelTypeCount - 1.
void DataLevel::FillMissingTypes() {
  for (int i = 0; i < kLevelTypeCount; ++i) {
    const auto type = static_cast<game::LevelType>(i);
    if (!levelTypesIndex_.contains(type)) levelTypesIndex_.emplace(type, LevelTypeInfo(type));
  }
}

std::map<game::LevelType, LevelTypeInfo>& DataLevel::LevelTypesIndex() {
  if (static_cast<int>(levelTypesIndex_.size()) < kLevelTypeCount) FillMissingTypes();
  return levelTypesIndex_;
}

LevelTypeInfo& DataLevel::Info(game::LevelType type) {
  // The map has been completed by then, so at() finds every valid type; a value outside the enum
  // would throw.
  return LevelTypesIndex().at(type);
}

const LevelConstraint& DataLevel::GetLevelConstraint() {
  if (!levelConstraint_) {
    eng::Log::Error("_levelConstraint is not set, using default value!");
    // The default is stored, so the error is logged once and later calls return the same object.
    levelConstraint_ = LevelConstraint();
  }
  return *levelConstraint_;
}

std::string DataLevel::ToString() const {
  // A const method cannot fill in missing types, so an absent entry is shown as level 1.
  const auto it = levelTypesIndex_.find(levelType_);
  const int current = it == levelTypesIndex_.end() ? 1 : it->second.currentLevel;
  return fmt::format("level: {}, ", current) + fmt::format("{}: {}", "levelType", LevelTypeName(levelType_));
}

void DataLevel::SetIsKeyCollected(bool collected) {
  isKeyCollected_ = collected;
  Save();
}

int DataLevel::GetCurrentLevel() {
  return Info(levelType_).currentLevel;
}

int DataLevel::GetSeason() const {
  // The division is done in double so that ceil can round up. With n level types, display levels 1
  // to n are season 1 and n + 1 starts season 2.
  return static_cast<int>(std::ceil(static_cast<double>(displayLevel_) / kLevelTypeCount));
}

// Despite its name this can change the record: it may move to another type or reset a stored
// variant, and it does not save either change. With a start index of 5 and variant 3 the result is
// 7.
int DataLevel::GetBuildIndex() {
  const LevelConstraint& constraint = GetLevelConstraint();
  int start = constraint.GetStartIndex(levelType_);
  // A start index below 1 means the type has no scenes to offer. Only the one following type is
  // tried; if that has none either, the result is -1.
  if (start <= 0) {
    levelType_ = NextLevelType(levelType_);
    start = constraint.GetStartIndex(levelType_);
    if (start < 1) return -1;
  }
  LevelTypeInfo& info = Info(levelType_);
  // A record from a build with more variants may name one that no longer exists: start the type over.
  const int count = constraint.GetLevelCount(levelType_);
  // The upper limit is checked only for a positive count, so a count of 0 does not reset the
  // progress.
  if (info.currentLevel < 1 || (count > 0 && info.currentLevel > count)) {
    eng::Log::Warning("DataLevel::GetBuildIndex: stored variant {} of {} is outside 1..{}, using 1",
                      info.currentLevel, LevelTypeName(levelType_), count);
    info.currentLevel = 1;
    info.maxLevel = 1;
  }
  return start + info.currentLevel - 1;
}

void DataLevel::IncreaseLevel() {
  isKeyCollected_ = false;
  displayLevel_ = eng::SaturatingAdd(displayLevel_, 1);
  Save();
  const LevelConstraint& constraint = GetLevelConstraint();
  // Every type is told that a level ended, including the current one, before that one advances.
  for (auto& [type, info] : LevelTypesIndex()) info.OnLevelEnded(constraint);
  // This must come before the type changes, or the variant of the next type would advance instead
  // of the one just played.
  Info(levelType_).IncreaseLevel(constraint);
  levelType_ = NextLevelType(levelType_);
  Save();
}

void DataLevel::SetLevel(game::LevelType type, int level) {
  Info(type).SetLevel(level, GetLevelConstraint());
  levelType_ = type;
  Save();
}

void DataLevel::Save() {
  // Without a saver, changes stay in memory only.
  if (saver_) saver_(*this);
}

// Types are stored under their names, which FromJson uses to find them again; the number inside
// each entry is not read back.
std::string DataLevel::ToJson() const {
  nlohmann::ordered_json types = nlohmann::ordered_json::object();
  for (const auto& [type, info] : levelTypesIndex_) {
    nlohmann::ordered_json entry;
    entry["levelType"] = static_cast<int>(info.levelType);
    entry["currentLevel"] = info.currentLevel;
    entry["maxLevel"] = info.maxLevel;
    types[std::string(LevelTypeName(type))] = entry;
  }
  nlohmann::ordered_json j;
  j["levelType"] = static_cast<int>(levelType_);
  j["displayLevel"] = displayLevel_;
  j["isKeyCollected"] = isKeyCollected_;
  j["levelTypesIndex"] = types;
  return j.dump();
}

// The constraint and the saver are not part of the text, so the caller has to supply them to the
// returned record.
std::optional<DataLevel> DataLevel::FromJson(const std::string& text) {
  const auto j = eng::ParseJsonObject(text, "level record");
  if (!j) return std::nullopt;
  DataLevel record;
  record.levelTypesIndex_.clear();
  // A member of the wrong kind or beyond the int range makes the record unreadable; values in range
  // that mean nothing to this build are mended.
  int type = 0;
  int displayLevel = 1;
  bool keyCollected = false;
  if (!eng::ReadIntMember(*j, "levelType", type) || !eng::ReadIntMember(*j, "displayLevel", displayLevel) ||
      !eng::ReadBoolMember(*j, "isKeyCollected", keyCollected)) {
    return std::nullopt;
  }
  record.levelType_ =
      IsValidLevelType(type) ? static_cast<game::LevelType>(type) : game::LevelType::RedLightGreenLight;
  record.displayLevel_ = std::max(1, displayLevel);
  record.isKeyCollected_ = keyCollected;
  if (const auto it = j->find("levelTypesIndex"); it != j->end() && it->is_object()) {
    for (const auto& [name, entry] : it->items()) {
      const auto t = LevelTypeFromName(name);
      // Unknown type names and entries that are not objects are skipped, so one of them does not
      // cost the player the rest of the record.
      if (!t || !entry.is_object()) continue;
      LevelTypeInfo info(*t);
      // The numbers are taken without a range check, because the variant count is not known here;
      // GetBuildIndex checks currentLevel later.
      if (!eng::ReadIntMember(entry, "currentLevel", info.currentLevel) ||
          !eng::ReadIntMember(entry, "maxLevel", info.maxLevel)) {
        return std::nullopt;
      }
      record.levelTypesIndex_[*t] = info;
    }
  }
  // Types the text did not mention get a fresh entry, so the record is complete again after the
  // clear above.
  record.FillMissingTypes();
  return record;
}

}  // namespace game
