// Identity settings: read, checked against their forms, logged only as set or missing.
#include "flow/tamber_config.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <functional>

#include "eng/core/log.h"

namespace game {
namespace {

// Keeps the identity settings in one process-wide record and hands them out through static
// accessors. LoadIdentity fills a fresh local record, keeping a required value only when it passes
// its form check, then moves it over the shared one, so a second load replaces everything instead
// of merging. The accessors return references into the shared record: a reference held across a
// later load or Reset shows the new contents. Before the first load they give empty strings and an
// empty list. The log lines written here name keys, not values.
struct Identity {
  std::string mediationSdkKey;
  std::string interstitialAdUnitId;
  std::string rewardedAdUnitId;
  std::string bannerAdUnitId;
  std::string rewardedInterstitialAdUnitId;
  std::string mrecAdUnitId;
  std::vector<std::string> appOpenAdUnitIds;
  std::string advertisingAppId;
  std::string attributionDevKey;
  std::string promotionEndpoint;
  std::string appPackageIdentifier;
  std::string appleAppId;
};

// The function-local static is built on the first call, so the record exists whenever an accessor
// runs, even during the start-up of other static objects.
Identity& Id() {
  static Identity identity;
  return identity;
}

// An empty text passes, because all_of is true for an empty range. The callers fix the length
// themselves before relying on this, and the same holds for the two helpers below.
bool AllDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool AllAlnum(std::string_view text) {
  // The cast to unsigned char matters: the cctype functions are undefined for negative values,
  // which a plain char can hold for bytes above 127.
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

bool IsLowerHex(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// 11 prefix characters (letters or '-'), 16 digits, `separator`, 10 digits.
bool IsPublisherForm(std::string_view text, char separator) {
  // The length is 11 + 16 + 1 + 10 = 38, which puts the separator at index 27. Testing the size
  // first keeps text[27] and the substr calls below in range.
  if (text.size() != 38 || text[27] != separator) return false;
  const std::string_view prefix = text.substr(0, 11);
  const bool prefixOk = std::all_of(prefix.begin(), prefix.end(), [](char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '-';
  });
  // The digit runs cover indexes 11 to 26 and 28 to 37; index 27 was already compared with the
  // separator.
  return prefixOk && AllDigits(text.substr(11, 16)) && AllDigits(text.substr(28));
}

}  // namespace

bool TamberConfig::IsSdkKeyForm(std::string_view t) {
  return t.size() == 86 && std::all_of(t.begin(), t.end(), [](char c) {
           return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
         });
}
bool TamberConfig::IsAdUnitIdForm(std::string_view t) {
  return t.size() == 16 && IsLowerHex(t);
}
bool TamberConfig::IsAppOpenUnitIdForm(std::string_view t) {
  return IsPublisherForm(t, '/');
}
bool TamberConfig::IsAdvertisingAppIdForm(std::string_view t) {
  return IsPublisherForm(t, '~');
}
bool TamberConfig::IsAttributionKeyForm(std::string_view t) {
  return t.size() == 22 && AllAlnum(t);
}
bool TamberConfig::IsEndpointForm(std::string_view t) {
  const bool https = t.starts_with("https://") && t.size() > 8;
  const bool http = t.starts_with("http://") && t.size() > 7;
  // One space, line break or control character anywhere rejects the whole value, so a stray
  // newline at the end makes it count as missing.
  return (https || http) && std::none_of(t.begin(), t.end(), [](char c) {
           return std::isspace(static_cast<unsigned char>(c)) || std::iscntrl(static_cast<unsigned char>(c));
         });
}
bool TamberConfig::IsPackageIdentifierForm(std::string_view t) {
  // Requires at least one dot and no empty segment: "com.example.app" passes, while "app", ".app",
  // "com." and "com..app" fail. A hyphen is turned down by the character check below.
  if (t.empty() || t.size() > 255 || t.front() == '.' || t.back() == '.' ||
      t.find("..") != std::string_view::npos || t.find('.') == std::string_view::npos) {
    return false;
  }
  return std::all_of(t.begin(), t.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_';
  });
}
bool TamberConfig::IsAppleAppIdForm(std::string_view t) {
  return t.size() == 10 && AllDigits(t);
}

void TamberConfig::LoadIdentity(const eng::SettingsFile& file) {
  Identity id;
  std::vector<std::string> missing;
  // Absent and malformed values are treated alike: the member stays empty and the key joins the
  // missing list. The value itself is not recorded there, which keeps it out of the warning.
  auto take = [&](const char* key, std::string& out, const std::function<bool(std::string_view)>& form) {
    const auto value = file.GetString(key);
    if (value && form(*value)) {
      out = *value;
    } else {
      missing.emplace_back(key);
    }
  };
  take("mediationSdkKey", id.mediationSdkKey, IsSdkKeyForm);
  take("interstitialAdUnitId", id.interstitialAdUnitId, IsAdUnitIdForm);
  take("rewardedAdUnitId", id.rewardedAdUnitId, IsAdUnitIdForm);
  take("bannerAdUnitId", id.bannerAdUnitId, IsAdUnitIdForm);
  take("advertisingAppId", id.advertisingAppId, IsAdvertisingAppIdForm);
  take("attributionDevKey", id.attributionDevKey, IsAttributionKeyForm);
  take("promotionEndpoint", id.promotionEndpoint, IsEndpointForm);
  take("appPackageIdentifier", id.appPackageIdentifier, IsPackageIdentifierForm);
  take("appleAppId", id.appleAppId, IsAppleAppIdForm);
  // Optional units: the rewarded interstitial usually holds a placeholder and the MRec nothing, so
  // any text is kept and their absence is not reported.
  id.rewardedInterstitialAdUnitId = file.GetString("rewardedInterstitialAdUnitId").value_or("");
  id.mrecAdUnitId = file.GetString("mrecAdUnitId").value_or("");
  const std::vector<std::string> appOpen = file.GetStringList("appOpenAdUnitIds");
  for (const std::string& unit : appOpen) {
    // Malformed entries are skipped without using up a slot, and order is kept. A list of good,
    // bad, good, good, good stores the first, third and fourth entries; the fifth finds three
    // already held.
    if (IsAppOpenUnitIdForm(unit) && id.appOpenAdUnitIds.size() < 3) id.appOpenAdUnitIds.push_back(unit);
  }
  // A short list is reported but still used: with two valid ids both are stored and the key is
  // named as missing.
  if (id.appOpenAdUnitIds.size() != 3) missing.emplace_back("appOpenAdUnitIds");
  // The shared record is replaced only after every key has been read, so values from an earlier
  // load do not survive where the new file lacks them.
  Id() = std::move(id);
  if (missing.empty()) {
    eng::Log::Info("TamberConfig::LoadIdentity: identity settings set");
  } else {
    eng::Log::Warning(
        "TamberConfig::LoadIdentity: identity settings missing ({}); those services run unconfigured",
        fmt::join(missing, ", "));
  }
}

void TamberConfig::LoadIdentity(const eng::DataFolder& folder, const std::filesystem::path& path) {
  const std::filesystem::path file = path.empty() ? folder.Root() / std::string(kIdentityFileName) : path;
  LoadIdentity(eng::SettingsFile::Load(file, "identity settings"));
}

void TamberConfig::Reset() {
  Id() = Identity{};
}

const std::string& TamberConfig::MediationSdkKey() {
  return Id().mediationSdkKey;
}
const std::string& TamberConfig::InterstitialAdUnitId() {
  return Id().interstitialAdUnitId;
}
const std::string& TamberConfig::RewardedAdUnitId() {
  return Id().rewardedAdUnitId;
}
const std::string& TamberConfig::BannerAdUnitId() {
  return Id().bannerAdUnitId;
}
const std::string& TamberConfig::RewardedInterstitialAdUnitId() {
  return Id().rewardedInterstitialAdUnitId;
}
const std::string& TamberConfig::MRecAdUnitId() {
  return Id().mrecAdUnitId;
}
const std::vector<std::string>& TamberConfig::AppOpenAdUnitIds() {
  return Id().appOpenAdUnitIds;
}
const std::string& TamberConfig::AdvertisingAppId() {
  return Id().advertisingAppId;
}
const std::string& TamberConfig::AttributionDevKey() {
  return Id().attributionDevKey;
}
const std::string& TamberConfig::PromotionEndpoint() {
  return Id().promotionEndpoint;
}
const std::string& TamberConfig::AppPackageIdentifier() {
  return Id().appPackageIdentifier;
}
const std::string& TamberConfig::AppleAppId() {
  return Id().appleAppId;
}

// Built afresh on each call from the current record; without a package identifier the result is
// just the prefix.
std::string TamberConfig::StoreLink() {
  return std::string(kStoreLinkPrefix) + Id().appPackageIdentifier;
}

}  // namespace game
