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

// Drives the mediation SDK for several ad formats through one pattern. Init starts the SDK, and
// its ready callback runs the set-up method of each format flagged in TypeAdsUse. A full-screen
// set-up registers its callbacks and then requests a first load; from then on the callbacks keep
// an advert in stock, with failed loads going through Retry and closed or undisplayable adverts
// replaced at once. Banner and MRec are views instead, created once and then shown or hidden
// behind their created flags. Without an ad service, loads and shows are skipped and readiness is
// false.
const std::string& OrLocal(const std::string& configured, const std::string& local) {
  return configured.empty() ? local : configured;
}

eng::AdMediation* Sdk() {
  return eng::Services::Ads();
}

}  // namespace

std::function<void()> MaxMediationController::clearShowAdOpen;
std::function<void()> MaxMediationController::onBannerLoaded;

MaxMediationController::MaxMediationController(AdManager* owner) : adsManager(owner) {}

const std::string& MaxMediationController::InterstitialUnit() {
  // Static because the method returns a reference, which must outlive the call; the other unit
  // getters do the same.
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

// The attempt is clamped to 1..6 before it becomes the exponent: 0 gives 2 seconds, 3 gives 8, and
// 9 gives 64.
double MaxMediationController::RetryDelaySeconds(int attempt) {
  return std::pow(2.0, std::min(6, std::max(1, attempt)));
}

void MaxMediationController::Retry(int& attempt, void (MaxMediationController::*load)()) {
  // Counted before the delay is computed, so the first failure waits 2 seconds and the second 4.
  // The reference is to the format's own member counter, which keeps the count between calls until
  // a load succeeds.
  ++attempt;
  token_.PostDelayed(RetryDelaySeconds(attempt), [this, load] { (this->*load)(); });
}

// The member pointers choose which counter and loader the shared handlers act on. A caller may
// overwrite a handler afterwards, but then loses its default action and has to request the next
// load itself.
eng::AdCallbacks MaxMediationController::FullScreenCallbacks(int MaxMediationController::*attempt,
                                                             void (MaxMediationController::*load)()) {
  eng::AdCallbacks cb;
  cb.onLoaded = token_.Wrap([this, attempt](const eng::AdInfo&) { this->*attempt = 0; });
  cb.onLoadFailed = token_.Wrap(
      [this, attempt, load](const std::string&, const eng::AdError&) { Retry(this->*attempt, load); });
  // A display failure reloads at once and leaves the counter alone; only failed loads back off.
  cb.onDisplayFailed =
      token_.Wrap([this, load](const eng::AdInfo&, const eng::AdError&) { (this->*load)(); });
  cb.onHidden = token_.Wrap([this, load](const eng::AdInfo&) { (this->*load)(); });
  return cb;
}

void MaxMediationController::LoadUnit(eng::AdUnitKind kind, const std::string& unit) {
  if (eng::AdMediation* sdk = Sdk()) sdk->Load(kind, unit);
}

bool MaxMediationController::IsUnitReady(eng::AdUnitKind kind, const std::string& unit) {
  eng::AdMediation* sdk = Sdk();
  return sdk != nullptr && sdk->IsReady(kind, unit);
}

void MaxMediationController::ShowUnit(eng::AdUnitKind kind, const std::string& unit,
                                      std::string_view placement, bool clearsAppOpen) {
  // This check also proves that Sdk() is not null, which the Show call below relies on.
  if (!IsUnitReady(kind, unit)) return;
  // Runs after the readiness check, so a request that shows nothing leaves the app-open flag as it
  // was.
  if (clearsAppOpen && clearShowAdOpen) clearShowAdOpen();
  Sdk()->Show(kind, unit, placement);
}

void MaxMediationController::PayReward() const {
  if (adsManager != nullptr && adsManager->onGetReward) adsManager->onGetReward(1);
}

// The value serves as both parameter name and parameter value: a video click logs
// "event_video_reward_clicked" with clicked_video = clicked_video.
void MaxMediationController::Attribute(const std::string& event, const std::string& value) {
  if (eng::AttributionService* attribution = eng::Services::Attribution())
    attribution->LogEvent(event, {{value, value}});
}

void MaxMediationController::ReportRevenue(const eng::AdInfo& info, AdFormat format,
                                           std::string_view formatText) const {
  ImpressionData data;
  // The country comes from the SDK, not from the advert's info, and is empty when there is no SDK.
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
  // Attribution starts first because its device id is passed to the SDK as the user id; without
  // attribution that id stays empty.
  if (eng::AttributionService* attribution = eng::Services::Attribution()) {
    attribution->Initialize(TamberConfig::AttributionDevKey());
    userId = attribution->DeviceId();
  }
  sdk->Initialize(TamberConfig::MediationSdkKey(), userId, token_.Wrap([this] {
    // The formats are set up inside the ready callback, so changing TypeAdsUse after it has run
    // sets up nothing more. The default is 1 | 2 | 4 = 7, so the tests for Inter_Reward (8) and
    // MRec (16) fail and those two formats stay off.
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
  eng::AdCallbacks cb = FullScreenCallbacks(&MaxMediationController::interstitialRetryAttempt,
                                            &MaxMediationController::LoadInterstitial);
  // Replaces the shared handler, so it has to repeat the reload before it tells the facade.
  cb.onDisplayFailed = token_.Wrap([this](const eng::AdInfo&, const eng::AdError&) {
    LoadInterstitial();
    if (adsManager) adsManager->OnInterstitialDisplayFailed();
  });
  cb.onDisplayed = [](const eng::AdInfo&) {
    Attribute("event_interstitial_ad_impression", "event_interstitial_ad_impression");
  };
  cb.onClicked = token_.Wrap([this](const eng::AdInfo&) {
    Attribute("event_interstitial_ad_clicked", "interstitial_ad_clicked");
    // A click also resets the back-off, so the next failed load waits 2 seconds again.
    interstitialRetryAttempt = 0;
  });
  // Another replacement of a shared handler: dropping the load here would leave no interstitial
  // requested after the first one closes.
  cb.onHidden = token_.Wrap([this](const eng::AdInfo&) {
    LoadInterstitial();
    if (adsManager) adsManager->OnInterstitialHidden();
  });
  cb.onRevenuePaid = token_.Wrap(
      [this](const eng::AdInfo& info) { ReportRevenue(info, AdFormat::interstitial, "interstitial"); });
  // Callbacks go in before the first load, so that its success or failure reaches them.
  sdk->SetCallbacks(eng::AdUnitKind::Interstitial, std::move(cb));
  LoadInterstitial();
}

void MaxMediationController::LoadInterstitial() {
  LoadUnit(eng::AdUnitKind::Interstitial, InterstitialUnit());
}

bool MaxMediationController::IsInterstitialReady() const {
  return IsUnitReady(eng::AdUnitKind::Interstitial, InterstitialUnit());
}

void MaxMediationController::ShowInterstitial(std::string_view placement) {
  ShowUnit(eng::AdUnitKind::Interstitial, InterstitialUnit(), placement, true);
}

// [SECTION] Rewarded video

void MaxMediationController::InitializeRewardedAds() {
  eng::AdMediation* sdk = Sdk();
  if (sdk == nullptr) return;
  eng::AdCallbacks cb = FullScreenCallbacks(&MaxMediationController::rewardedRetryAttempt,
                                            &MaxMediationController::LoadRewardedAd);
  cb.onClicked = [](const eng::AdInfo&) { Attribute("event_video_reward_clicked", "clicked_video"); };
  // The reward is paid from the SDK's reward event and not from onHidden, which only loads the
  // next video; closing an advert does not pay by itself.
  cb.onRewardReceived = token_.Wrap([this](const eng::AdInfo&) {
    PayReward();
    PlayerDataManager::SetNumberPlay(-1);
  });
  cb.onRevenuePaid = token_.Wrap(
      [this](const eng::AdInfo& info) { ReportRevenue(info, AdFormat::video_rewarded, "video_reward"); });
  sdk->SetCallbacks(eng::AdUnitKind::Rewarded, std::move(cb));
  LoadRewardedAd();
}

void MaxMediationController::LoadRewardedAd() {
  LoadUnit(eng::AdUnitKind::Rewarded, RewardedUnit());
}

bool MaxMediationController::IsRewardedReady() const {
  return IsUnitReady(eng::AdUnitKind::Rewarded, RewardedUnit());
}

void MaxMediationController::ShowRewardedAd(std::string_view placement) {
  ShowUnit(eng::AdUnitKind::Rewarded, RewardedUnit(), placement, true);
}

// [SECTION] Rewarded interstitial

void MaxMediationController::InitializeRewardedInterstitialAds() {
  eng::AdMediation* sdk = Sdk();
  if (sdk == nullptr) return;
  eng::AdCallbacks cb = FullScreenCallbacks(&MaxMediationController::rewardedInterstitialRetryAttempt,
                                            &MaxMediationController::LoadRewardedInterstitialAd);
  // Added to the shared handlers, which stay as they are for this format.
  cb.onRewardReceived = token_.Wrap([this](const eng::AdInfo&) { PayReward(); });
  sdk->SetCallbacks(eng::AdUnitKind::RewardedInterstitial, std::move(cb));
  LoadRewardedInterstitialAd();
}

void MaxMediationController::LoadRewardedInterstitialAd() {
  // The check also covers delayed retries: if an advert has become ready by the time the retry
  // fires, no new request goes out.
  if (!IsRewardedInterstitialReady())
    LoadUnit(eng::AdUnitKind::RewardedInterstitial, RewardedInterstitialUnit());
}

bool MaxMediationController::IsRewardedInterstitialReady() const {
  return IsUnitReady(eng::AdUnitKind::RewardedInterstitial, RewardedInterstitialUnit());
}

void MaxMediationController::ShowRewardedInterstitialAd(std::string_view placement) {
  ShowUnit(eng::AdUnitKind::RewardedInterstitial, RewardedInterstitialUnit(), placement, false);
}

// [SECTION] Banner and MRec

void MaxMediationController::InitializeBannerAds() {
  eng::AdMediation* sdk = Sdk();
  if (sdk == nullptr) return;
  eng::AdCallbacks cb;
  cb.onLoaded = [](const eng::AdInfo&) {
    // The hook is looked up each time a banner loads, so it may be set or replaced after this
    // set-up.
    if (onBannerLoaded) onBannerLoaded();
  };
  cb.onRevenuePaid =
      token_.Wrap([this](const eng::AdInfo& info) { ReportRevenue(info, AdFormat::banner, "banner"); });
  sdk->SetCallbacks(eng::AdUnitKind::Banner, std::move(cb));
  sdk->CreateAdView(eng::AdUnitKind::Banner, BannerUnit(), eng::AdViewPosition::BottomCenter,
                    eng::Color(0, 0, 0, 1));
  // Until this is set, ShowBanner returns false and HideBanner makes no SDK call.
  bannerCreated_ = true;
}

// True means the view was told to show, not that a banner has loaded.
bool MaxMediationController::ShowBanner() {
  eng::AdMediation* sdk = Sdk();
  if (sdk == nullptr || !bannerCreated_) return false;
  sdk->ShowAdView(eng::AdUnitKind::Banner, BannerUnit());
  isBannerShowing = true;
  return true;
}

void MaxMediationController::HideBanner() {
  if (eng::AdMediation* sdk = Sdk(); sdk != nullptr && bannerCreated_)
    sdk->HideAdView(eng::AdUnitKind::Banner, BannerUnit());
  // Cleared even when there was no view to hide, so the flag cannot stay true after a hide
  // request.
  isBannerShowing = false;
}

// A refused show leaves isBannerShowing false, so the next toggle tries to show again instead of
// hiding.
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
  // The background is fully transparent here, while the banner's is opaque black.
  sdk->CreateAdView(eng::AdUnitKind::MRec, MRecUnit(), eng::AdViewPosition::BottomCenter,
                    eng::Color(0, 0, 0, 0));
  mrecCreated_ = true;
}

void MaxMediationController::ShowMRec() {
  eng::AdMediation* sdk = Sdk();
  // Returning before the flag changes keeps isMRecShowing false when nothing was shown, which
  // ToggleMRecVisibility depends on.
  if (sdk == nullptr || !mrecCreated_) return;
  sdk->ShowAdView(eng::AdUnitKind::MRec, MRecUnit());
  isMRecShowing = true;
}

void MaxMediationController::HideMRec() {
  if (eng::AdMediation* sdk = Sdk(); sdk != nullptr && mrecCreated_)
    sdk->HideAdView(eng::AdUnitKind::MRec, MRecUnit());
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
