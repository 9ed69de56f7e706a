// DataLevel: the persisted progression record — next level type, day number, per-type scene variant.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "data/level_constraint.h"
#include "data/level_type.h"

namespace game {

/// Read view of the level record handed to the rest of the game.
class IDataLevel {
 public:
  virtual ~IDataLevel() = default;
  virtual std::string ToString() const = 0;
  virtual game::LevelType LevelType() const = 0;
  virtual int DisplayLevel() const = 0;
  virtual bool IsKeyCollected() const = 0;
  virtual void SetIsKeyCollected(bool collected) = 0;
  virtual int GetCurrentLevel() = 0;
  virtual int GetSeason() const = 0;
};

/// Progress of one level type.
class LevelTypeInfo {
 public:
  LevelTypeInfo() = default;
  explicit LevelTypeInfo(game::LevelType type) : levelType(type) {}
  virtual ~LevelTypeInfo() = default;

  /// Moves to the next variant, wrapping to 1 past the type's count. Returns the new variant.
  int IncreaseLevel(const LevelConstraint& constraint);
  /// Sets the variant, clamped to 1..count.
  void SetLevel(int level, const LevelConstraint& constraint);
  /// Hook run on every entry when any level ends; empty here.
  virtual void OnLevelEnded(const LevelConstraint& /*constraint*/) {}

  game::LevelType levelType = game::LevelType::RedLightGreenLight;
  int currentLevel = 1;
  int maxLevel = -2147483647 - 1;
};

class DataLevel final : public IDataLevel {
 public:
  DataLevel();
  explicit DataLevel(const LevelConstraint& constraint);

  // IDataLevel
  /// "level: {variant}, levelType: {type name}".
  std::string ToString() const override;
  game::LevelType LevelType() const override { return levelType_; }
  int DisplayLevel() const override { return displayLevel_; }
  bool IsKeyCollected() const override { return isKeyCollected_; }
  /// Setting it saves the record.
  void SetIsKeyCollected(bool collected) override;
  int GetCurrentLevel() override;
  /// 1-based: days 1..8 are season 1, 9..16 season 2, ...
  int GetSeason() const override;

  /// Build index of the next scene, or -1 when neither this type nor the next has a scene.
  int GetBuildIndex();
  /// Advance after a cleared or skipped level: next day, next variant of this type, next type.
  void IncreaseLevel();
  /// Sets the type's variant (clamped) and makes it current; saves.
  void SetLevel(game::LevelType type, int level);
  /// Hands the record to the saver (the player data store).
  void Save();

  const LevelConstraint& GetLevelConstraint();
  void SetLevelConstraint(LevelConstraint constraint) { levelConstraint_ = std::move(constraint); }
  bool HasLevelConstraint() const { return levelConstraint_.has_value(); }
  /// Where Save writes to; set by the player data store when it hands the record out.
  void SetSaver(std::function<void(const DataLevel&)> saver) { saver_ = std::move(saver); }

  /// Per-type progress; missing types gain a fresh entry on every read.
  std::map<game::LevelType, LevelTypeInfo>& LevelTypesIndex();
  LevelTypeInfo& Info(game::LevelType type);

  /// The stored JSON form: "levelType", "displayLevel", "isKeyCollected", "levelTypesIndex" keyed by
  /// type name, enumerations as integers.
  std::string ToJson() const;
  /// Parses the stored form; nullopt when the text is not a readable record.
  static std::optional<DataLevel> FromJson(const std::string& text);

 private:
  void FillMissingTypes();

  game::LevelType levelType_ = game::LevelType::RedLightGreenLight;
  int displayLevel_ = 1;
  bool isKeyCollected_ = false;
  std::map<game::LevelType, LevelTypeInfo> levelTypesIndex_;
  std::optional<LevelConstraint> levelConstraint_;
  std::function<void(const DataLevel&)> saver_;
};

}  // namespace game
