// Analytics events, the services start-up that enables them, and the advert revenue reports.
#include "services/analytics.h"

#include <gtest/gtest.h>

#include "data/date_time.h"
#include "service_fixture.h"
#include "services/ad_placement.h"
#include "services/analytics_revenue_ads.h"
#include "services/helper.h"

namespace game {
namespace {

// Checks what reaches the event log, from start-up to advert revenue. The plain fixture covers the
// gate: events and revenue are dropped until GameService has verified its services, and stay off
// when that check fails. RevenueTest starts with the services ready and an empty log, then feeds
// impressions in by hand or through a real AdManager. Each advert format has its own stored
// revenue sum and last-send time, and either one can trigger the threshold event.
class AnalyticsTest : public test::ServiceFixture {};

TEST_F(AnalyticsTest, NothingIsSentBeforeTheServicesAreInitialised) {
  Analytics::LogTapToPlay();
  Analytics::LogFirstLogJoystick();
  // An amount of 5 would pass the threshold of 1 at once if the services were up. The zero cache
  // below shows that early revenue is not saved up for later either.
  AnalyticsRevenueAds::SendEvent({"US", "net", "unit", "p", 5.0, "banner"}, AdFormat::banner);
  EXPECT_TRUE(EventNames().empty());
  // The first-use mark must stay unset, or the once-only event could not be sent after start-up.
  EXPECT_EQ(store_->GetInt("first_use_joystik", 0), 0);
  EXPECT_FLOAT_EQ(AnalyticsRevenueAds::GetRevenueCache(AdFormat::banner), 0.0f);

  StartGameService();
  // Drops whatever start-up logged, so the exact list below holds just the calls made here.
  ClearEvents();
  Analytics::LogTapToPlay();
  Analytics::LogEndGameWin(7);
  Analytics::LogEndGameLose(123);
  Analytics::LogFirstLogJoystick();
  Analytics::LogFirstLogJoystick();
  // Level numbers are padded to three digits, so 7 gives 007 and 123 stays as it is. The second
  // joystick call adds no entry.
  EXPECT_EQ(EventNames(), (std::vector<std::string>{"tap_to_play", "level_win_007", "level_lose_123",
                                                    "first_use_joystik"}));
}

TEST_F(AnalyticsTest, StartUpSetsUserPropertiesAndWaitsForRemoteValues) {
  // Set before the service starts, because start-up reads this hook for the current_level
  // property.
  GameService::currentLevelText = [] { return std::string("level: 3, levelType: Tug"); };
  GameService* service = StartGameService();
  EXPECT_EQ(service->ServicesReady(), VerifyServices::Done);
  const auto& analytics = services_->Cloud().LocalAnalyticsService();
  EXPECT_TRUE(analytics.CollectionEnabled());
  EXPECT_EQ(analytics.SessionTimeout(), std::chrono::minutes(30));
  const std::map<std::string, std::string> expected = {
      {"app_version", "20001"},
      {"current_level", "level: 3, levelType: Tug"},
      {"last_login", std::to_string(Helper::DayOfYear(clock_.Now()))},
  };
  // The whole map is compared, so an extra user property fails the test as well.
  EXPECT_EQ(analytics.UserProperties(), expected);
  // Pins the day count by hand: 31 + 28 + 31 + 30 + 31 + 10 = 161 for 10 June.
  EXPECT_EQ(expected.at("last_login"), "161");
  EXPECT_TRUE(FramesUntil([&] { return service->IsLoadRemoteConfigSucces(); }));
}

TEST_F(AnalyticsTest, FailedDependencyCheckLeavesAnalyticsOffForTheRun) {
  auto settings = FastSettings();
  settings.cloud.dependencyCheckFails = true;
  StartServices(settings);
  auto* service = eng::CreateObject("GameService", nullptr)->AddComponent<GameService>();
  ASSERT_TRUE(FramesUntil([&] { return service->ServicesReady() != VerifyServices::Verifying; }));
  // The extra second shows that the error is final for the run and no later step turns it into
  // success.
  Advance(1.0f);
  EXPECT_EQ(service->ServicesReady(), VerifyServices::Error);
  EXPECT_FALSE(service->ServicesInitialized());
  Analytics::LogTapToPlay();
  EXPECT_TRUE(EventNames().empty());
  EXPECT_FALSE(TamberRemoteConfig::IsInit());
}

class RevenueTest : public test::ServiceFixture {
 protected:
  void SetUp() override {
    ServiceFixture::SetUp();
    StartGameService();
    ClearEvents();
  }
  static ImpressionData Banner(double revenue) {
    return {"US", "LocalExchange", "unit-b", "", revenue, "banner"};
  }
  // Copies the logged events of one name, in the order they were sent.
  std::vector<test::LoggedEvent> Named(const std::string& name) const {
    std::vector<test::LoggedEvent> out;
    for (auto& e : Events()) {
      if (e.name == name) out.push_back(e);
    }
    return out;
  }
};

TEST_F(RevenueTest, ThresholdEventCarriesTheAccumulatedRevenueOfItsFormatOnly) {
  // Interstitial revenue waits in its own cache. Were the sums shared, 0.3 + 0.4 + 0.4 = 1.1 would
  // fire on the second banner instead of the third.
  AnalyticsRevenueAds::SetRevenueCache(AdFormat::interstitial, 0.3f);
  for (int i = 0; i < 3; ++i) AnalyticsRevenueAds::SendEvent(Banner(0.4), AdFormat::banner);

  EXPECT_EQ(Named("ad_impression_tamber").size(), 3u);
  const auto threshold = Named("ad_impression_threshold");
  ASSERT_EQ(threshold.size(), 1u) << "only the third impression reaches 1";
  const std::vector<std::string> keys = {"ad_platform", "ad_source", "ad_unit_name", "currency",
                                         "value",       "placement", "country_code", "ad_format"};
  std::vector<std::string> order;
  for (auto it = threshold[0].params.begin(); it != threshold[0].params.end(); ++it)
    order.push_back(it.key());
  EXPECT_EQ(order, keys);
  // The event carries the sum 0.4 + 0.4 + 0.4, not the last impression's 0.4.
  EXPECT_NEAR(threshold[0].params["value"].template get<double>(), 1.2, 1e-6);
  EXPECT_EQ(threshold[0].params["ad_platform"], "mediation");
  EXPECT_EQ(threshold[0].params["currency"], "USD");
  // Sending empties the banner cache and stamps its time; the interstitial sum and its missing
  // stamp stay untouched.
  EXPECT_FLOAT_EQ(AnalyticsRevenueAds::GetRevenueCache(AdFormat::banner), 0.0f);
  EXPECT_FLOAT_EQ(AnalyticsRevenueAds::GetRevenueCache(AdFormat::interstitial), 0.3f);
  EXPECT_EQ(AnalyticsRevenueAds::GetTimeLogin(AdFormat::banner), FormatDateTime(clock_.Now()));
  EXPECT_FALSE(store_->HasKey("time_login_check_revinterstitial"));
}

TEST_F(RevenueTest, DayLimitSendsWhateverTheAmount) {
  struct Case {
    const char* name;
    std::optional<std::string> storedTime;  // nothing: never sent before
    bool sends;
  };
  // The revenue of 0.01 is far below the threshold, so the stored day alone decides. A missing or
  // empty time counts as now and holds the event back, while unreadable text lets it go.
  const Case cases[] = {
      {"never sent: reads as now", std::nullopt, false},
      {"earlier today", FormatDateTime(test::LocalTime(2026, 6, 10, 0, 0, 1)), false},
      {"yesterday late", FormatDateTime(test::LocalTime(2026, 6, 9, 23, 59, 0)), true},
      {"unreadable", "yesterday", true},
      {"empty", "", false},
  };
  for (const Case& c : cases) {
    ClearEvents();
    // A case that sends leaves a new stamp behind, so the key is removed to let the next case
    // start clean.
    store_->DeleteKey("time_login_check_revvideo_rewarded").Ok();
    AnalyticsRevenueAds::SetRevenueCache(AdFormat::video_rewarded, 0);
    if (c.storedTime) AnalyticsRevenueAds::SetTimeLogin(AdFormat::video_rewarded, *c.storedTime);
    AnalyticsRevenueAds::SendEvent({"US", "net", "unit-r", "video_reward_power_up", 0.01, "video_reward"},
                                   AdFormat::video_rewarded);
    EXPECT_EQ(Named("ad_impression_threshold").size(), c.sends ? 1u : 0u) << c.name;
    EXPECT_FLOAT_EQ(AnalyticsRevenueAds::GetRevenueCache(AdFormat::video_rewarded), c.sends ? 0.0f : 0.01f)
        << c.name;
  }
}

TEST_F(RevenueTest, ShownAdvertsReportTheirRevenueByFormat) {
  AdManager* ads = StartAds(TypeAdsMax::Inter | TypeAdsMax::Banner);
  ASSERT_TRUE(ads->ShowBanner(1));
  ASSERT_TRUE(ads->ShowInterstitial(ad_placement::kEndGameWin, kAdKindInterstitial));
  Advance(1.0f);
  // Keyed by placement, so repeated banner impressions fold into one entry and their number does
  // not matter.
  std::map<std::string, std::string> formatOfPlacement;
  for (const auto& e : Named("ad_impression_tamber")) {
    EXPECT_EQ(e.params["country_code"], "US");
    EXPECT_GT(e.params["value"].template get<double>(), 0.0);
    formatOfPlacement[e.params["placement"].template get<std::string>()] =
        e.params["ad_format"].template get<std::string>();
  }
  EXPECT_EQ(formatOfPlacement,
            (std::map<std::string, std::string>{{"", "banner"}, {"end_game_win", "interstitial"}}));
}

}  // namespace
}  // namespace game
