// The ad adapter: SDK callbacks per format, retries, banner and MRec, revenue and attribution.
#include "services/max_mediation_controller.h"

#include <algorithm>
#include <cmath>

#include "data/player_data_manager.h"
#include "eng/core/log.h"
#include "eng/platform/attribution_service.h"
#include "eng/platform/services.h"
#include "flow/tamber_config.h"
#include "services/ad_manager.h"

namespace game {
namespace {

const std::string& OrLocal(const std::string& configured, const std::string& local) {
  return configured.empty() ? local : configured;
}

eng::AdMediation* Sdk() { return eng::Services::Ads(); }

}  // namespace

std::function<void()> MaxMediationController::clearShowAdOpen;
std::function<void()> MaxMediationController::onBannerLoaded;

MaxMediationController::MaxMediationController(AdManager* owner) : adsManager(owner) {}

const std::string& MaxMediationController::InterstitialUnit() {
  static const std::string local = "local-interstitial";
  return OrLocal(TamberConfig::InterstitialAdUnitId(), local);
}
const std::string& MaxMediationController::RewardedUnit() {
  static const std::string local = "local-rewarded";
  return OrLocal(TamberConfig::RewardedAdUnitId(), local);
}
const std::string& MaxMediationController::RewardedInterstitialUnit() {
  static const std::string local = "local-rewarded-interstitial";
  return OrLocal(TamberConfig::RewardedInterstitialAdUnitId(), local);
}
const std::string& MaxMediationController::BannerUnit() {
  static const std::string local = "local-banner";
  return OrLocal(TamberConfig::BannerAdUnitId(), local);
}
const std::string& MaxMediationController::MRecUnit() {
  static const std::string local = "local-mrec";
  return OrLocal(TamberConfig::MRecAdUnitId(), local);
}

double MaxMediationController::RetryDelaySeconds(int attempt) {
  return std::pow(2.0, std::min(6, std::max(1, attempt)));
}

void MaxMediationController::Retry(int& attempt, void (MaxMediationController::*load)()) {
  ++attempt;
  token_.PostDelayed(RetryDelaySeconds(attempt), [this, load] { (this->*load)(); });
}

void MaxMediationController::Attribute(const std::string& event, const std::string& value) {
  if (eng::AttributionService* attribution = eng::Services::Attribution()) attribution->LogEvent(event, {{value, value}});
}

void MaxMediationController::ReportRevenue(const eng::AdInfo& info, AdFormat format, std::string_view formatText) const {
  ImpressionData data;
  data.CountryCode = Sdk() ? Sdk()->CountryCode() : std::string();
  data.NetworkName = info.networkName;
  data.AdUnitIdentifier = info.adUnitId;
  data.Placement = info.placement;
  data.Revenue = info.revenue;
  data.AdFormat = std::string(formatText);
  AnalyticsRevenueAds::SendEvent(data, format);
}

void MaxMediationController::Init() {
  eng::AdMediation* sdk = Sdk();
  if (sdk == nullptr) {
    eng::Log::Warning("MaxMediationController::Init: no ad service; adverts are off");
    return;
  }
  std::string userId;
  if (eng::AttributionService* attribution = eng::Services::Attribution()) {
    attribution->Initialize(TamberConfig::AttributionDevKey());
    userId = attribution->DeviceId();
  }
  sdk->Initialize(TamberConfig::MediationSdkKey(), userId, token_.Wrap([this] {
    if (HasFlag(TypeAdsUse, TypeAdsMax::Inter)) InitializeInterstitialAds();
    if (HasFlag(TypeAdsUse, TypeAdsMax::Reward)) InitializeRewardedAds();
    if (HasFlag(TypeAdsUse, TypeAdsMax::Inter_Reward)) InitializeRewardedInterstitialAds();
    if (HasFlag(TypeAdsUse, TypeAdsMax::Banner)) InitializeBannerAds();
    if (HasFlag(TypeAdsUse, TypeAdsMax::MRec)) InitializeMRecAds();
  }));
}

// [SECTION] Interstitial

void MaxMediationController::InitializeInterstitialAds() {
  eng::AdMediation* sdk = Sdk();
  if (sdk == nullptr) return;
  eng::AdCallbacks cb;
  cb.onLoaded = token_.Wrap([this](const eng::AdInfo&) { interstitialRetryAttempt = 0; });
  cb.onLoadFailed = token_.Wrap([this](const std::string&, const eng::AdError&) {
    Retry(interstitialRetryAttempt, &MaxMediationController::LoadInterstitial);
  });
  cb.onDisplayFailed = token_.Wrap([this](const eng::AdInfo&, const eng::AdError&) {
    LoadInterstitial();
    if (adsManager) adsManager->OnInterstitialDisplayFailed();
  });
  cb.onDisplayed = [](const eng::AdInfo&) {
    Attribute("event_interstitial_ad_impression", "event_interstitial_ad_impression");
  };
  cb.onClicked = token_.Wrap([this](const eng::AdInfo&) {
    Attribute("event_interstitial_ad_clicked", "interstitial_ad_clicked");
    interstitialRetryAttempt = 0;
  });
  cb.onHidden = token_.Wrap([this](const eng::AdInfo&) {
    LoadInterstitial();
    if (adsManager) adsManager->OnInterstitialHidden();
  });
  cb.onRevenuePaid = token_.Wrap([this](const eng::AdInfo& info) { ReportRevenue(info, AdFormat::interstitial, "interstitial"); });
  sdk->SetCallbacks(eng::AdUnitKind::Interstitial, std::move(cb));
  LoadInterstitial();
}

void MaxMediationController::LoadInterstitial() {
  if (eng::AdMediation* sdk = Sdk()) sdk->Load(eng::AdUnitKind::Interstitial, InterstitialUnit());
}

bool MaxMediationController::IsInterstitialReady() const {
  eng::AdMediation* sdk = Sdk();
  return sdk != nullptr && sdk->IsReady(eng::AdUnitKind::Interstitial, InterstitialUnit());
}

void MaxMediationController::ShowInterstitial(std::string_view placement) {
  if (!IsInterstitialReady()) return;
  if (clearShowAdOpen) clearShowAdOpen();
  Sdk()->Show(eng::AdUnitKind::Interstitial, InterstitialUnit(), placement);
}

// [SECTION] Rewarded video

void MaxMediationController::InitializeRewardedAds() {
  eng::AdMediation* sdk = Sdk();
  if (sdk == nullptr) return;
  eng::AdCallbacks cb;
  cb.onLoaded = token_.Wrap([this](const eng::AdInfo&) { rewardedRetryAttempt = 0; });
  cb.onLoadFailed = token_.Wrap([this](const std::string&, const eng::AdError&) {
    Retry(rewardedRetryAttempt, &MaxMediationController::LoadRewardedAd);
  });
  cb.onDisplayFailed = token_.Wrap([this](const eng::AdInfo&, const eng::AdError&) { LoadRewardedAd(); });
  cb.onClicked = [](const eng::AdInfo&) { Attribute("event_video_reward_clicked", "clicked_video"); };
  cb.onHidden = token_.Wrap([this](const eng::AdInfo&) { LoadRewardedAd(); });
  cb.onRewardReceived = token_.Wrap([this](const eng::AdInfo&) {
    if (adsManager && adsManager->onGetReward) adsManager->onGetReward(1);
    PlayerDataManager::SetNumberPlay(-1);
  });
  cb.onRevenuePaid = token_.Wrap([this](const eng::AdInfo& info) { ReportRevenue(info, AdFormat::video_rewarded, "video_reward"); });
  sdk->SetCallbacks(eng::AdUnitKind::Rewarded, std::move(cb));
  LoadRewardedAd();
}

void MaxMediationController::LoadRewardedAd() {
  if (eng::AdMediation* sdk = Sdk()) sdk->Load(eng::AdUnitKind::Rewarded, RewardedUnit());
}

bool MaxMediationController::IsRewardedReady() const {
  eng::AdMediation* sdk = Sdk();
  return sdk != nullptr && sdk->IsReady(eng::AdUnitKind::Rewarded, RewardedUnit());
}

void MaxMediationController::ShowRewardedAd(std::string_view placement) {
  if (!IsRewardedReady()) return;
  if (clearShowAdOpen) clearShowAdOpen();
  Sdk()->Show(eng::AdUnitKind::Rewarded, RewardedUnit(), placement);
}

// [SECTION] Rewarded interstitial

void MaxMediationController::InitializeRewardedInterstitialAds() {
  eng::AdMediation* sdk = Sdk();
  if (sdk == nullptr) return;
  eng::AdCallbacks cb;
  cb.onLoaded = token_.Wrap([this](const eng::AdInfo&) { rewardedInterstitialRetryAttempt = 0; });
  cb.onLoadFailed = token_.Wrap([this](const std::string&, const eng::AdError&) {
    Retry(rewardedInterstitialRetryAttempt, &MaxMediationController::LoadRewardedInterstitialAd);
  });
  cb.onDisplayFailed = token_.Wrap([this](const eng::AdInfo&, const eng::AdError&) { LoadRewardedInterstitialAd(); });
  cb.onHidden = token_.Wrap([this](const eng::AdInfo&) { LoadRewardedInterstitialAd(); });
  cb.onRewardReceived = token_.Wrap([this](const eng::AdInfo&) {
    if (adsManager && adsManager->onGetReward) adsManager->onGetReward(1);
  });
  sdk->SetCallbacks(eng::AdUnitKind::RewardedInterstitial, std::move(cb));
  LoadRewardedInterstitialAd();
}

void MaxMediationController::LoadRewardedInterstitialAd() {
  eng::AdMediation* sdk = Sdk();
  if (sdk != nullptr && !IsRewardedInterstitialReady()) sdk->Load(eng::AdUnitKind::RewardedInterstitial, RewardedInterstitialUnit());
}

bool MaxMediationController::IsRewardedInterstitialReady() const {
  eng::AdMediation* sdk = Sdk();
  return sdk != nullptr && sdk->IsReady(eng::AdUnitKind::RewardedInterstitial, RewardedInterstitialUnit());
}

void MaxMediationController::ShowRewardedInterstitialAd(std::string_view placement) {
  if (IsRewardedInterstitialReady()) Sdk()->Show(eng::AdUnitKind::RewardedInterstitial, RewardedInterstitialUnit(), placement);
}

// [SECTION] Banner and MRec

void MaxMediationController::InitializeBannerAds() {
  eng::AdMediation* sdk = Sdk();
  if (sdk == nullptr) return;
  eng::AdCallbacks cb;
  cb.onLoaded = [](const eng::AdInfo&) {
    if (onBannerLoaded) onBannerLoaded();
  };
  cb.onRevenuePaid = token_.Wrap([this](const eng::AdInfo& info) { ReportRevenue(info, AdFormat::banner, "banner"); });
  sdk->SetCallbacks(eng::AdUnitKind::Banner, std::move(cb));
  sdk->CreateAdView(eng::AdUnitKind::Banner, BannerUnit(), eng::AdViewPosition::BottomCenter, eng::Color(0, 0, 0, 1));
  bannerCreated_ = true;
}

bool MaxMediationController::ShowBanner() {
  eng::AdMediation* sdk = Sdk();
  if (sdk == nullptr || !bannerCreated_) return false;
  sdk->ShowAdView(eng::AdUnitKind::Banner, BannerUnit());
  isBannerShowing = true;
  return true;
}

void MaxMediationController::HideBanner() {
  if (eng::AdMediation* sdk = Sdk(); sdk != nullptr && bannerCreated_) sdk->HideAdView(eng::AdUnitKind::Banner, BannerUnit());
  isBannerShowing = false;
}

void MaxMediationController::ToggleBannerVisibility() {
  if (isBannerShowing) {
    HideBanner();
  } else {
    (void)ShowBanner();
  }
}

void MaxMediationController::InitializeMRecAds() {
  eng::AdMediation* sdk = Sdk();
  if (sdk == nullptr) return;
  sdk->CreateAdView(eng::AdUnitKind::MRec, MRecUnit(), eng::AdViewPosition::BottomCenter, eng::Color(0, 0, 0, 0));
  mrecCreated_ = true;
}

void MaxMediationController::ShowMRec() {
  eng::AdMediation* sdk = Sdk();
  if (sdk == nullptr || !mrecCreated_) return;
  sdk->ShowAdView(eng::AdUnitKind::MRec, MRecUnit());
  isMRecShowing = true;
}

void MaxMediationController::HideMRec() {
  if (eng::AdMediation* sdk = Sdk(); sdk != nullptr && mrecCreated_) sdk->HideAdView(eng::AdUnitKind::MRec, MRecUnit());
  isMRecShowing = false;
}

void MaxMediationController::ToggleMRecVisibility() {
  if (isMRecShowing) {
    HideMRec();
  } else {
    ShowMRec();
  }
}

}  // namespace game
