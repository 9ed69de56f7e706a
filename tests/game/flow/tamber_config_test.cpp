// Identity settings: read from the settings file, checked against their forms, never logged.
#include "flow/tamber_config.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "eng/core/log.h"

namespace game {
namespace {

// Feeds TamberConfig::LoadIdentity a settings object as JSON text and reads the results back
// through its static accessors. Both tests start from this one complete identity; the second
// spoils five of its entries. The loaded values are shared static state, so each test ends with
// Reset and leaves none of them to the next.
nlohmann::json ValidIdentity() {
  return {
      {"mediationSdkKey", std::string(80, 'K') + "-_abc1"},
      {"interstitialAdUnitId", "0123456789abcdef"},
      {"rewardedAdUnitId", "fedcba9876543210"},
      {"bannerAdUnitId", "00112233445566ff"},
      {"rewardedInterstitialAdUnitId", "placeholder"},
      {"appOpenAdUnitIds",
       {"abc-def-ghi1234567890123456/1234567890", "abc-def-ghi1234567890123456/2234567890",
        "abc-def-ghi1234567890123456/3234567890"}},
      {"advertisingAppId", "abc-def-ghi1234567890123456~9876543210"},
      {"attributionDevKey", "AbCdEfGhIjKlMnOpQrStUv"},
      {"promotionEndpoint", "https://promo.example.test"},
      {"appPackageIdentifier", "com.example.recess"},
      {"appleAppId", "1234567890"},
  };
}

TEST(TamberConfigTest, IdentityComesFromTheSettingsAndIsNeverLogged) {
  const nlohmann::json identity = ValidIdentity();
  // Capture starts before the load, so that the load's own records land in it.
  eng::LogCapture log;
  TamberConfig::LoadIdentity(eng::SettingsFile::Parse(identity.dump(), "identity settings"));
  EXPECT_EQ(TamberConfig::InterstitialAdUnitId(), "0123456789abcdef");
  EXPECT_EQ(TamberConfig::AppOpenAdUnitIds().size(), 3u);
  // The link is the market prefix followed by appPackageIdentifier.
  EXPECT_EQ(TamberConfig::StoreLink(), "market://details?id=com.example.recess");
  EXPECT_TRUE(log.Contains("TamberConfig::LoadIdentity: identity settings set"));
  for (const auto& record : log.Records()) {
    for (const auto& [key, value] : identity.items()) {
      // Only string values are searched for, as substrings of each record, so a value inside a
      // longer message fails too. The key tells which setting leaked.
      if (value.is_string()) {
        EXPECT_EQ(record.text.find(value.get<std::string>()), std::string::npos) << key;
      }
    }
  }
  TamberConfig::Reset();
}

TEST(TamberConfigTest, MalformedOrAbsentValuesCountAsMissing) {
  nlohmann::json identity = ValidIdentity();
  identity["interstitialAdUnitId"] = "0123456789ABCDEF";  // upper case
  identity["attributionDevKey"] = "short";
  identity["promotionEndpoint"] = "ftp://promo.example.test";
  identity.erase("appleAppId");
  // One id where the full identity has three: the list as a whole counts as missing.
  identity["appOpenAdUnitIds"] = {"abc-def-ghi1234567890123456/1234567890"};
  eng::LogCapture log;
  TamberConfig::LoadIdentity(eng::SettingsFile::Parse(identity.dump(), "identity settings"));
  EXPECT_TRUE(TamberConfig::InterstitialAdUnitId().empty());
  EXPECT_TRUE(TamberConfig::AttributionDevKey().empty());
  // Values are judged one by one, so an untouched neighbour still loads.
  EXPECT_EQ(TamberConfig::RewardedAdUnitId(), "fedcba9876543210");
  EXPECT_TRUE(
      log.Contains(eng::LogLevel::Warning,
                   "TamberConfig::LoadIdentity: identity settings missing (interstitialAdUnitId, "
                   "attributionDevKey, promotionEndpoint, appleAppId, appOpenAdUnitIds); those services run "
                   "unconfigured"));
  // All five names share a single warning, and nothing else is logged.
  EXPECT_EQ(log.Records().size(), 1u);
  TamberConfig::Reset();
}

}  // namespace
}  // namespace game
