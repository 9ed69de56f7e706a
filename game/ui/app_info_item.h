// AppInfoItem: one tile of the more-games panel — a promoted app's name, description and creative
// (a picture, or a video playing into the tile), opening the app's store page when tapped.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "eng/core/component.h"
#include "eng/core/handle.h"
#include "services/app_promotion.h"

namespace eng {
class Button;
class Object;
class RawImage;
class Text;
class Texture;
class VideoPlayer;
}  // namespace eng

namespace game {

class AppInfoItem : public eng::Behaviour {
 public:
  enum class State : int { None = 0, Loading = 1, Playing = 2 };

  AppInfoItem() { SetCallbacks(0); }
  std::string TypeName() const override { return "AppInfoItem"; }

  eng::Ref<eng::Object> gAds;
  eng::Ref<eng::RawImage> Icon;
  eng::Ref<eng::Text> Name;
  eng::Ref<eng::Text> Des;
  eng::Ref<eng::Button> btnOpen;
  eng::Ref<eng::VideoPlayer> videoPlayer;

  std::optional<PromotionConfig> config;
  TypeMoreGamePanel typeMoreGamePanel = TypeMoreGamePanel::EndGame_SceneLevel;
  State nowState = State::None;

  /// Shows `app` from the start: texts set, the group hidden until its creative is ready.
  void LoadInfo(const PromotionConfig& app, TypeMoreGamePanel type);
  /// Loads the creative when there is a config, nothing is loading and the tile is active.
  void LoadData();
  void OnLoadImageComplete(std::shared_ptr<eng::Texture> texture);
  void OnVideoReady();
  /// Opens the app's store link with the campaign values (only https and store links open).
  void OnOpenButtonClick();
  /// The link `OnOpenButtonClick` opens, or nothing.
  std::optional<std::string> OpenLink() const;

 protected:
  void Awake() override;
  void OnEnable() override { LoadData(); }

 private:
  void ShowGroup();
  std::uint64_t serial_ = 0;
};

}  // namespace game
