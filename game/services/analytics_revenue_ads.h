// AnalyticsRevenueAds: every paid advert impression as a real-time revenue event, plus an event for
// the revenue accumulated per format once it reaches a threshold or a day limit.
#pragma once

#include <string>
#include <string_view>

namespace game {

/// One paid advert impression, as the ad adapter builds it.
struct ImpressionData {
  std::string CountryCode;
  std::string NetworkName;
  std::string AdUnitIdentifier;
  std::string Placement;
  double Revenue = 0;    ///< US dollars
  std::string AdFormat;  ///< "interstitial", "video_reward" or "banner"
};

/// Keys of the stored accumulators.
enum class AdFormat : int { interstitial = 0, video_rewarded = 1, banner = 2 };

/// "interstitial", "video_rewarded", "banner".
std::string_view AdFormatName(AdFormat format);

/// Stored per format: "revenueAd"+name (float accumulator) and "time_login_check_rev"+name (date-time
/// of the last threshold event). Like every analytics call, nothing happens before the services are
/// initialised. Main thread only.
class AnalyticsRevenueAds {
 public:
  /// `SendEventRealtime`, then `SendEventThreshold`.
  static void SendEvent(const ImpressionData& data, AdFormat format);
  /// "ad_impression_tamber" with the impression's eight parameters.
  static void SendEventRealtime(const ImpressionData& data);
  /// Adds the revenue to the format's accumulator; sends "ad_impression_threshold" with the
  /// accumulated value and starts over once it reaches "min_value_revenue" (remote, default 1) or
  /// "config_max_day_send_revenue" days (remote, default 1) have passed since the last one.
  static void SendEventThreshold(const ImpressionData& data, AdFormat format);

  static float GetRevenueCache(AdFormat format);
  static void SetRevenueCache(AdFormat format, float value);
  /// The stored time of the last threshold event; now when none is stored.
  static std::string GetTimeLogin(AdFormat format);
  static void SetTimeLogin(AdFormat format, const std::string& text);
  /// True when at least `maxDays` whole local days passed from the midnight that began `text`'s day to
  /// now; true for an unreadable text, false for an empty one.
  static bool CheckConditionDay(std::string_view text, int maxDays);
};

}  // namespace game
