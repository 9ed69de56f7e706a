// Stats: the two upgrade tracks (speed and money) and their stored JSON form.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace game {

class Stats {
 public:
  enum class Type : int { Speed = 0, Money = 1 };

  Stats();
  int GetUpgradeLevel(Type type) const;
  /// Adds one level and saves at once.
  void Upgrade(Type type);
  /// Increase per level times the level: speed in world units per second, money as a fraction.
  float GetValue(Type type) const;
  void Save();
  void SetSaver(std::function<void(const Stats&)> saver) { saver_ = std::move(saver); }

  static float UpgradeIncreasePerLevel(Type type);
  static const char* TypeName(Type type);

  /// {"upgradedLevels":{"Speed":n,"Money":m}}
  std::string ToJson() const;
  /// Types missing from the text keep level 0; nullopt when the text is not a readable record.
  static std::optional<Stats> FromJson(const std::string& text);

  std::map<Type, int> upgradedLevels;

 private:
  std::function<void(const Stats&)> saver_;
};

}  // namespace game
