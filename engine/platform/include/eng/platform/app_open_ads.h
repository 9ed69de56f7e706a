// The app-open advert interface: a separate SDK that loads one advert per unit id and shows it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "eng/platform/ad_mediation.h"

namespace eng {

/// Callbacks of one shown app-open advert; all on the main thread.
struct AppOpenAdCallbacks {
  std::function<void()> onPresented;
  std::function<void(const AdError&)> onFailedToPresent;
  std::function<void()> onDismissed;
  std::function<void()> onImpression;
  /// Revenue of the impression in US dollars.
  std::function<void(double revenue)> onPaid;
};

/// A loaded app-open advert; shown at most once.
class AppOpenAd {
 public:
  virtual ~AppOpenAd() = default;
  virtual const std::string& AdUnitId() const = 0;
  /// Shows the advert; a second show reports a failure to present.
  virtual void Show(AppOpenAdCallbacks callbacks) = 0;
};

/// The app-open SDK. Main thread only; callbacks never run inside the call.
class AppOpenAds {
 public:
  virtual ~AppOpenAds() = default;
  /// Starts the SDK with the application id ("publisher~app"); `onReady` runs once it is ready.
  virtual void Initialize(std::string_view applicationId, std::function<void()> onReady) = 0;
  /// Loads a portrait advert for `adUnitId`; `done` gets the advert, or null and the error.
  virtual void Load(std::string_view adUnitId,
                    std::function<void(std::shared_ptr<AppOpenAd> ad, const AdError& error)> done) = 0;
};

}  // namespace eng
