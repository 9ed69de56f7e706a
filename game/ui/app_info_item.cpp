// The more-games panel's tiles.
#include "ui/app_info_item.h"

#include "eng/core/log.h"
#include "eng/core/object.h"
#include "eng/platform/url_opener.h"
#include "eng/ui/raw_image.h"
#include "eng/ui/text.h"
#include "eng/video/video_player.h"
#include "flow/tamber_config.h"
#include "services/cross_promotion.h"
#include "services/promotion_links.h"
#include "ui/ui_bind.h"

namespace game {

void AppInfoItem::Awake() {
  BindClick(btnOpen, this, &AppInfoItem::OnOpenButtonClick);
  if (eng::VideoPlayer* player = videoPlayer.Get()) {
    player->prepared.Add(this, [this] { OnVideoReady(); });
  }
}

void AppInfoItem::LoadInfo(const PromotionConfig& app, TypeMoreGamePanel type) {
  nowState = State::None;
  ++serial_;
  config = app;
  typeMoreGamePanel = type;
  if (Name) Name->SetText(app.Name);
  if (Des) Des->SetText(app.Description);
  if (gAds) gAds->SetActive(false);
  if (eng::VideoPlayer* player = videoPlayer.Get()) {
    player->Stop();
    player->playOnAwake = false;
  }
  LoadData();
}

void AppInfoItem::LoadData() {
  if (!config || nowState != State::None || !GetObject()->ActiveInHierarchy()) return;
  eng::Ref<AppInfoItem> self(this);
  const std::uint64_t serial = serial_;
  if (config->Type == CreativeType::Image) {
    nowState = State::Loading;
    CrossPromotion::LoadImage(*config, [self, serial](std::shared_ptr<eng::Texture> texture) {
      if (!self || self->serial_ != serial) return;
      if (texture) {
        self->OnLoadImageComplete(std::move(texture));
      } else {
        self->nowState = State::None;  // a later enabling tries again
      }
    });
  } else if (config->Type == CreativeType::Video) {
    eng::VideoPlayer* player = videoPlayer.Get();
    if (!player) {
      eng::Log::Warning("AppInfoItem::LoadData: a video creative needs a video player");
      return;
    }
    nowState = State::Loading;  // a failed video stays loading
    if (const std::optional<std::string> file = CrossPromotion::CachedVideo(*config)) {
      player->Prepare(*file);
      return;
    }
    // Only a stream from an https address: the answer must never name a file on this device.
    if (config->Creative.rfind("https://", 0) != 0) {
      eng::Log::Warning("AppInfoItem::LoadData: a video creative plays only from an https address");
      return;
    }
    // It plays from the address at once; the download keeps the file for the next time, and takes
    // over when the stream could not start.
    player->Prepare(config->Creative);
    CrossPromotion::CacheVideo(*config, [self, serial](std::optional<std::string> file) {
      if (!self || self->serial_ != serial || !file || !self->videoPlayer) return;
      if (!self->videoPlayer->IsPrepared()) self->videoPlayer->Prepare(*file);
    });
  }
}

void AppInfoItem::ShowGroup() {
  if (gAds) gAds->SetActive(true);
  nowState = State::Playing;
}

void AppInfoItem::OnLoadImageComplete(std::shared_ptr<eng::Texture> texture) {
  if (Icon) Icon->SetTexture(std::move(texture));
  ShowGroup();
}

void AppInfoItem::OnVideoReady() {
  eng::VideoPlayer* player = videoPlayer.Get();
  if (!player) return;
  ShowGroup();
  player->playOnAwake = true;
  player->isLooping = true;
  player->Play();
  if (Icon) Icon->SetTexture(player->OutputTexture());
}

std::optional<std::string> AppInfoItem::OpenLink() const {
  if (!config) return std::nullopt;
  // A store link takes only the app's id (the opener refuses anything more); web links carry the
  // campaign values.
  if (config->Url.rfind("market://", 0) == 0) return config->Url;
  return WithQueryValues(config->Url, {{"c", TamberConfig::AppPackageIdentifier()},
                                       {"af_adset", std::string(TypeMoreGamePanelName(typeMoreGamePanel))},
                                       {"af_ad", std::string(CreativeTypeName(config->Type))}});
}

void AppInfoItem::OnOpenButtonClick() {
  const std::optional<std::string> link = OpenLink();
  if (!link || !eng::UrlOpener::Open(*link))
    eng::Log::Warning("AppInfoItem::OnOpenButtonClick: the app's link was not opened");
}

}  // namespace game
