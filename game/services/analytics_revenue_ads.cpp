// Revenue events and their per-format accumulators.
#include "services/analytics_revenue_ads.h"

#include <vector>

#include "data/date_time.h"
#include "eng/core/time.h"
#include "eng/platform/preferences.h"
#include "flow/remote_config.h"
#include "flow/remote_config_keys.h"
#include "services/analytics.h"
#include "services/helper.h"

namespace game {
namespace {

// Reports paid advert impressions in two ways: at once with their own revenue, and as a sum per
// format that goes out when an amount or a day limit is met. The sum and the time of its last
// event live in the preference store under keys built from the format's name, so they carry over
// between runs. SendEventThreshold reads both, then either saves the new sum or sends it and
// restarts both.
std::string CacheKey(AdFormat format) {
  return "revenueAd" + std::string(AdFormatName(format));
}
std::string TimeKey(AdFormat format) {
  return "time_login_check_rev" + std::string(AdFormatName(format));
}

// The value is passed apart from the data because the threshold event carries a sum; its network,
// placement and other members describe just the impression that set it off.
std::vector<eng::AnalyticsParameter> Parameters(const ImpressionData& data, double value) {
  return {
      {"ad_platform", std::string("mediation")},
      {"ad_source", data.NetworkName},
      {"ad_unit_name", data.AdUnitIdentifier},
      {"currency", std::string("USD")},
      {"value", value},
      {"placement", data.Placement},
      {"country_code", data.CountryCode},
      {"ad_format", data.AdFormat},
  };
}

}  // namespace

// These names are part of the stored keys (banner gives revenueAdbanner), so changing one abandons
// the sum saved under the old key.
std::string_view AdFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::interstitial:
      return "interstitial";
    case AdFormat::video_rewarded:
      return "video_rewarded";
    case AdFormat::banner:
      return "banner";
  }
  return "interstitial";
}

void AnalyticsRevenueAds::SendEvent(const ImpressionData& data, AdFormat format) {
  SendEventRealtime(data);
  SendEventThreshold(data, format);
}

void AnalyticsRevenueAds::SendEventRealtime(const ImpressionData& data) {
  if (!Analytics::IsReady()) return;
  Analytics::LogEvent("ad_impression_tamber", Parameters(data, data.Revenue));
}

void AnalyticsRevenueAds::SendEventThreshold(const ImpressionData& data, AdFormat format) {
  // Returning before the sum is touched means that revenue arriving before initialisation is not
  // counted later either.
  if (!Analytics::IsReady()) return;
  const double total = static_cast<double>(GetRevenueCache(format)) + data.Revenue;
  const int maxDays = TamberRemoteConfig::GetIntConfig(remote_key::kConfigMaxDaySendRevenue,
                                                       remote_default::kConfigMaxDaySendRevenue);
  const float minValue =
      TamberRemoteConfig::GetFloatConfig(remote_key::kMinValueRevenue, remote_default::kMinValueRevenue);
  const bool dayReached = CheckConditionDay(GetTimeLogin(format), maxDays);
  // With a minimum of 1 and a stored sum of 0.5, revenue of 0.25 is saved as 0.75; a further 0.25
  // makes 1.0, which is not below the minimum, so the event goes out.
  if (!dayReached && total < minValue) {
    SetRevenueCache(format, static_cast<float>(total));
    return;
  }
  Analytics::LogEvent("ad_impression_threshold", Parameters(data, total));
  SetRevenueCache(format, 0);
  SetTimeLogin(format, NowText());
}

float AnalyticsRevenueAds::GetRevenueCache(AdFormat format) {
  return eng::Preferences::Store().GetFloat(CacheKey(format), 0.0f);
}

void AnalyticsRevenueAds::SetRevenueCache(AdFormat format, float value) {
  (void)eng::Preferences::Store().SetFloat(CacheKey(format), value);  // the store logs its own failures
}

std::string AnalyticsRevenueAds::GetTimeLogin(AdFormat format) {
  eng::KeyValueStore& store = eng::Preferences::Store();
  const std::string key = TimeKey(format);
  return store.HasKey(key) ? store.GetString(key, "") : NowText();
}

void AnalyticsRevenueAds::SetTimeLogin(AdFormat format, const std::string& text) {
  (void)eng::Preferences::Store().SetString(TimeKey(format), text);
}

bool AnalyticsRevenueAds::CheckConditionDay(std::string_view text, int maxDays) {
  if (text.empty()) return false;
  const auto stored = ParseDateTime(text);
  // An unreadable time counts as reached, so the sum is sent and SetTimeLogin then overwrites the
  // bad text.
  if (!stored) return true;
  return Helper::DaysBetween(*stored, eng::WallClock::Now()) >= maxDays;
}

}  // namespace game
