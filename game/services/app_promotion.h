// AppPromotion: the promotion endpoint's answer — the promoting app and the apps it promotes, each
// with a creative (an image or a video) and a store link.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

enum class CreativeType : int { Image = 0, Gif = 1, Video = 2 };

/// Where a more-games panel stands (a campaign value of the store link).
enum class TypeMoreGamePanel : int {
  SceneMainHome = 0,
  SceneChoose = 1,
  Pause_SceneLevel = 2,
  EndGame_SceneLevel = 3,
  Reborn_SceneLevel = 4,
};
std::string_view TypeMoreGamePanelName(TypeMoreGamePanel type);
std::string_view CreativeTypeName(CreativeType type);

/// One promoted app.
struct PromotionConfig {
  int Version = 0;
  int Id = 0;
  std::string PackageName;
  std::string Name;
  std::string Description;
  std::string Icon;
  std::string Bonus;
  long long Platform = 0;
  /// The store link (`OpenURL`).
  std::string Url;
  /// Where the image or video is.
  std::string Creative;
  CreativeType Type = CreativeType::Image;

  const std::string& OpenURL() const { return Url; }
};

struct AppPromotion {
  std::string PackageName;
  std::string Name;
  std::string Description;
  std::string Icon;
  std::string Bonus;
  long long Platform = 0;
  std::string Url;
  std::vector<PromotionConfig> App;
};

/// Reads an answer (size and nesting bounded). Nothing for a text that is not a JSON object, and for
/// an answer without at least one app: such an answer is never kept. Members of the wrong kind read
/// as their defaults; an app without a package name is dropped.
std::optional<AppPromotion> ParseAppPromotion(std::string_view json);

}  // namespace game
