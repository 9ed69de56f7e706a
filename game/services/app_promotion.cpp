// Reading the promotion answer.
#include "services/app_promotion.h"

#include "eng/core/log.h"
#include "eng/platform/json_reader.h"

namespace game {
namespace {

// Turns the promotion endpoint's JSON answer into an AppPromotion and gives the texts for panel
// and creative kinds. Text and Long each read one member and fall back to an empty string or 0
// when it is missing or of another kind, so one bad member does not spoil the answer.
// ParseAppPromotion fills a local value and returns it only if at least one app remains.
std::string Text(const nlohmann::json& o, const char* key) {
  const auto it = o.find(key);
  return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A number written with a fraction, such as 3.0, is not an integer to the JSON library and reads
// as 0.
long long Long(const nlohmann::json& o, const char* key) {
  const auto it = o.find(key);
  return it != o.end() && it->is_number_integer() ? it->get<long long>() : 0;
}

}  // namespace

std::string_view TypeMoreGamePanelName(TypeMoreGamePanel type) {
  switch (type) {
    case TypeMoreGamePanel::SceneMainHome:
      return "SceneMainHome";
    case TypeMoreGamePanel::SceneChoose:
      return "SceneChoose";
    case TypeMoreGamePanel::Pause_SceneLevel:
      return "Pause_SceneLevel";
    case TypeMoreGamePanel::EndGame_SceneLevel:
      return "EndGame_SceneLevel";
    case TypeMoreGamePanel::Reborn_SceneLevel:
      return "Reborn_SceneLevel";
  }
  // Reached only by a value cast from outside the enum.
  return "SceneMainHome";
}

std::string_view CreativeTypeName(CreativeType type) {
  switch (type) {
    case CreativeType::Image:
      return "Image";
    case CreativeType::Gif:
      return "Gif";
    case CreativeType::Video:
      return "Video";
  }
  return "Image";
}

std::optional<AppPromotion> ParseAppPromotion(std::string_view json) {
  const std::optional<nlohmann::json> root = eng::ParseJsonObject(json, "promotion answer");
  if (!root) return std::nullopt;
  AppPromotion out;
  out.PackageName = Text(*root, "PackageName");
  out.Name = Text(*root, "Name");
  out.Description = Text(*root, "Description");
  out.Icon = Text(*root, "Icon");
  out.Bonus = Text(*root, "Bonus");
  out.Platform = Long(*root, "Platform");
  out.Url = Text(*root, "Url");
  const auto apps = root->find("App");
  // Unlike the members above, the list is required: without an array the whole answer is refused.
  if (apps == root->end() || !apps->is_array()) return std::nullopt;
  for (const nlohmann::json& a : *apps) {
    if (!a.is_object()) continue;
    PromotionConfig c;
    c.Version = eng::IntMember(a, "Version", 0);
    c.Id = eng::IntMember(a, "Id", 0);
    c.PackageName = Text(a, "PackageName");
    c.Name = Text(a, "Name");
    c.Description = Text(a, "Description");
    c.Icon = Text(a, "Icon");
    c.Bonus = Text(a, "Bonus");
    c.Platform = Long(a, "Platform");
    c.Url = Text(a, "Url");
    c.Creative = Text(a, "Creative");
    // The last two arguments are the ends of CreativeType, Image (0) and Video (2), because the
    // number is cast straight to the enum.
    c.Type = static_cast<CreativeType>(eng::IntMember(a, "Type", 0, 0, 2));
    if (c.PackageName.empty()) continue;
    out.App.push_back(std::move(c));
  }
  // Can happen with a filled array too: one entry that is no object and one without a package name
  // leave nothing.
  if (out.App.empty()) return std::nullopt;
  return out;
}

}  // namespace game
