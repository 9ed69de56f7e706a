// Upgrade levels, their values and their stored form.
#include "data/stats.h"

#include <nlohmann/json.hpp>

#include "eng/core/log.h"
#include "eng/core/math.h"
#include "eng/platform/json_reader.h"

namespace game {

// Keeps one level per upgrade track and derives a track's value as its level times a fixed step.
// Both tracks are entered here because GetUpgradeLevel and Upgrade only look levels up and never
// insert one. Upgrade changes the level in memory first, then passes the whole object to the saver
// callback.
Stats::Stats() : upgradedLevels{{Type::Speed, 0}, {Type::Money, 0}} {}

const char* Stats::TypeName(Type type) {
  return type == Type::Speed ? "Speed" : "Money";
}

float Stats::UpgradeIncreasePerLevel(Type type) {
  return type == Type::Speed ? 0.02f : 0.01f;
}

int Stats::GetUpgradeLevel(Type type) const {
  const auto it = upgradedLevels.find(type);
  if (it == upgradedLevels.end()) {
    eng::Log::Error("Type {} is not defined in the dictionary, please provide a default value for it!",
                    TypeName(type));
    return 0;
  }
  return it->second;
}

void Stats::Upgrade(Type type) {
  const auto it = upgradedLevels.find(type);
  if (it == upgradedLevels.end()) {
    eng::Log::Error("Type {} is not defined in the dictionary, please provide a default value for it!",
                    TypeName(type));
    return;
  }
  it->second = eng::SaturatingAdd(it->second, 1);
  Save();
}

float Stats::GetValue(Type type) const {
  // Speed at level 5 gives 0.02 * 5 = 0.1; level 0 gives 0.
  return UpgradeIncreasePerLevel(type) * GetUpgradeLevel(type);
}

void Stats::Save() {
  // Without a saver the new level lives only in memory.
  if (saver_) saver_(*this);
}

std::string Stats::ToJson() const {
  nlohmann::ordered_json levels = nlohmann::ordered_json::object();
  for (const auto& [type, level] : upgradedLevels) levels[TypeName(type)] = level;
  nlohmann::ordered_json j;
  j["upgradedLevels"] = levels;
  return j.dump();
}

std::optional<Stats> Stats::FromJson(const std::string& text) {
  const auto j = eng::ParseJsonObject(text, "upgrade stats");
  if (!j) return std::nullopt;
  // Starts with both levels at 0 and no saver, so the caller must set one on the result before
  // upgrades are stored.
  Stats stats;
  const auto it = j->find("upgradedLevels");
  if (it == j->end() || !it->is_object()) return stats;
  for (Type type : {Type::Speed, Type::Money}) {
    // One unreadable level rejects the whole record.
    if (!eng::ReadIntMember(*it, TypeName(type), stats.upgradedLevels[type], 0)) return std::nullopt;
  }
  return stats;
}

}  // namespace game
