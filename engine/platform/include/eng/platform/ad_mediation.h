// The ad-mediation interface: full-screen and banner-style advert units with load, show and callbacks.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "eng/core/color.h"

namespace eng {

/// Kinds of advert unit.
enum class AdUnitKind { Interstitial, Rewarded, RewardedInterstitial, Banner, MRec, AppOpen };

/// Readable name ("interstitial", "rewarded", ...).
std::string_view AdUnitKindName(AdUnitKind kind);

/// True for the kinds that pay a reward when watched to the end.
constexpr bool IsRewardedKind(AdUnitKind kind) {
  return kind == AdUnitKind::Rewarded || kind == AdUnitKind::RewardedInterstitial;
}

/// One advert as the callbacks see it.
struct AdInfo {
  std::string adUnitId;
  AdUnitKind kind = AdUnitKind::Interstitial;
  std::string networkName;
  std::string placement;
  double revenue = 0;  ///< US dollars of this impression (revenue callbacks), else 0
};

struct AdError {
  int code = 0;
  std::string message;
};

/// Callbacks of one kind of unit; empty functions are skipped. All run on the main thread.
struct AdCallbacks {
  std::function<void(const AdInfo&)> onLoaded;
  std::function<void(const std::string& adUnitId, const AdError&)> onLoadFailed;
  std::function<void(const AdInfo&, const AdError&)> onDisplayFailed;
  std::function<void(const AdInfo&)> onDisplayed;
  std::function<void(const AdInfo&)> onClicked;
  std::function<void(const AdInfo&)> onHidden;
  std::function<void(const AdInfo&)> onRevenuePaid;
  /// Rewarded kinds only, before `onHidden`, and only when the advert was watched to the end.
  std::function<void(const AdInfo&)> onRewardReceived;
};

enum class AdViewPosition { BottomCenter, TopCenter, Centered };

/// An ad-mediation SDK. Main thread only; callbacks never run inside the call that caused them.
class AdMediation {
 public:
  virtual ~AdMediation() = default;
  /// Starts the SDK; `onInitialized` runs once it is ready. Loads before that fail.
  virtual void Initialize(std::string_view sdkKey, std::string_view userId,
                          std::function<void()> onInitialized) = 0;
  virtual bool IsInitialized() const = 0;
  /// Replaces the callbacks of a kind.
  virtual void SetCallbacks(AdUnitKind kind, AdCallbacks callbacks) = 0;
  /// Loads one advert of a full-screen unit (interstitial, rewarded, rewarded interstitial).
  virtual void Load(AdUnitKind kind, std::string_view adUnitId) = 0;
  virtual bool IsReady(AdUnitKind kind, std::string_view adUnitId) const = 0;
  /// Shows the loaded advert; a unit that is not ready reports a display failure.
  virtual void Show(AdUnitKind kind, std::string_view adUnitId, std::string_view placement) = 0;
  /// Creates a banner or MRec view (hidden); it loads and refreshes by itself.
  virtual void CreateAdView(AdUnitKind kind, std::string_view adUnitId, AdViewPosition position,
                            Color background) = 0;
  virtual void ShowAdView(AdUnitKind kind, std::string_view adUnitId) = 0;
  virtual void HideAdView(AdUnitKind kind, std::string_view adUnitId) = 0;
  /// Two-letter country code of the device's ad configuration ("" before initialisation).
  virtual std::string CountryCode() const = 0;
};

}  // namespace eng
