// The app-open advert: unit fallback, first show, show on return.
#include "services/app_open_ad_manager.h"

#include "eng/core/log.h"
#include "eng/platform/services.h"
#include "flow/tamber_config.h"

namespace game {
namespace {

// Loads one app-open advert at a time and keeps it in `ad` until it is dismissed or fails to
// present. InitializeSdk comes first, then LoadAd, whose callback either moves on to the next unit
// or stores the advert and, if no show was tried yet, shows it. When a show ends, the next advert
// is loaded and waits for a call to ShowAdIfAvailable.
std::unique_ptr<AppOpenAdManager>& TheAppOpenAdManager() {
  static std::unique_ptr<AppOpenAdManager> instance;
  return instance;
}

}  // namespace

// ResetInstance destroys the object, so a pointer kept from an earlier call dangles after it.
AppOpenAdManager* AppOpenAdManager::Instance() {
  if (!TheAppOpenAdManager()) TheAppOpenAdManager() = std::make_unique<AppOpenAdManager>();
  return TheAppOpenAdManager().get();
}

void AppOpenAdManager::ResetInstance() {
  TheAppOpenAdManager().reset();
}

std::string AppOpenAdManager::UnitId(int index) {
  const auto& units = TamberConfig::AppOpenAdUnitIds();
  if (index >= 0 && index < static_cast<int>(units.size())) return units[static_cast<size_t>(index)];
  // With two configured units, index 2 gives "local-app-open-3".
  return "local-app-open-" + std::to_string(index + 1);
}

void AppOpenAdManager::InitializeSdk(std::function<void()> onReady) {
  eng::AppOpenAds* sdk = eng::Services::AppOpen();
  if (sdk == nullptr) {
    eng::Log::Warning("AppOpenAdManager::InitializeSdk: no app-open ad service; app-open adverts are off");
    return;
  }
  sdk->Initialize(TamberConfig::AdvertisingAppId(), token_.Wrap([onReady = std::move(onReady)] {
    if (onReady) onReady();
  }));
}

void AppOpenAdManager::LoadAd() {
  eng::AppOpenAds* sdk = eng::Services::AppOpen();
  if (sdk == nullptr || numberRequest < 0 || numberRequest >= kUnitCount) return;
  sdk->Load(UnitId(numberRequest), token_.Wrap([this](std::shared_ptr<eng::AppOpenAd> loaded,
                                                      const eng::AdError& error) {
    if (!loaded) {
      eng::Log::Info("AppOpenAdManager: app-open ad failed to load ({}, {})", error.code, error.message);
      // Nothing here sets the count back: failures on units 0, 1 and 2 leave it at 3, and LoadAd
      // then returns at once.
      ++numberRequest;
      LoadAd();
      return;
    }
    ad = std::move(loaded);
    if (!isFirtShow) ShowAdIfAvailable();
  }));
}

void AppOpenAdManager::ShowAdIfAvailable() {
  if (!ad || isShowingAd) return;
  // Set before the show, so an advert loaded after a failed presentation waits instead of
  // appearing by itself.
  isFirtShow = true;
  eng::AppOpenAdCallbacks cb;
  cb.onPresented = token_.Wrap([this] { isShowingAd = true; });
  cb.onDismissed = token_.Wrap([this] {
    eng::Log::Info("AppOpenAdManager: app-open ad dismissed");
    ad = nullptr;
    isShowingAd = false;
    LoadAd();
  });
  cb.onFailedToPresent = token_.Wrap([this](const eng::AdError& error) {
    eng::Log::Info("AppOpenAdManager: app-open ad failed to present ({}, {})", error.code, error.message);
    ad = nullptr;
    LoadAd();
  });
  cb.onImpression = [] { eng::Log::Info("AppOpenAdManager: app-open ad impression recorded"); };
  cb.onPaid = [](double revenue) { eng::Log::Info("AppOpenAdManager: app-open ad paid {} USD", revenue); };
  // The copy keeps the advert alive while Show runs, even if a callback clears `ad` during the
  // call.
  std::shared_ptr<eng::AppOpenAd> showing = ad;
  showing->Show(std::move(cb));
}

}  // namespace game
