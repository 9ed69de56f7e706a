// The advert facade: the four rewarded outcomes, when a reward is paid, load retries and app-open units.
#include "services/ad_manager.h"

#include <gtest/gtest.h>

#include "data/player_data_manager.h"
#include "eng/platform/reachability.h"
#include "service_fixture.h"
#include "services/ad_placement.h"
#include "services/app_open_ad_manager.h"
#include "services/sdk_manager.h"

namespace game {
namespace {

// Starts the game service for each test and collects popup texts instead of showing them. Tests
// call StartAds themselves, because several must change the network's settings first.
class AdFacade : public test::ServiceFixture {
 protected:
  void SetUp() override {
    ServiceFixture::SetUp();
    StartGameService();
    // The hook is static and captures this fixture, so TearDown has to clear it before the fixture
    // goes away.
    AdManager::showPopupDialog = [this](const std::string& text) { popups_.push_back(text); };
  }
  void TearDown() override {
    AdManager::showPopupDialog = nullptr;
    ServiceFixture::TearDown();
  }
  std::vector<std::string> popups_;
};

TEST_F(AdFacade, FourOutcomesOfARewardedRequest) {
  struct Case {
    const char* name;
    // The formats the adverts are started with, which decide what can be loaded when the request
    // comes.
    TypeAdsMax formats;
    bool offline;
    RewardAdStatus status;
    std::vector<std::string> events;  // analytics events of the request itself
    std::vector<std::string> popups;
  };
  const Case cases[] = {
      {"no internet",
       TypeAdsMax::Inter | TypeAdsMax::Reward,
       true,
       RewardAdStatus::NoInternet,
       {"Monetize_reward_no_internet", "Monetize_interstitial_no_internet"},
       {"No Internet!"}},
      {"video ready", TypeAdsMax::Inter | TypeAdsMax::Reward, false, RewardAdStatus::ShowVideoReward, {}, {}},
      {"only an interstitial",
       TypeAdsMax::Inter,
       false,
       RewardAdStatus::ShowInterstitialReward,
       {"Monetize_no_reward"},
       {}},
      {"nothing loaded",
       TypeAdsMax::Banner,
       false,
       RewardAdStatus::NoVideoNoInterstitialReward,
       {"Monetize_no_reward", "Monetize_no_interstitial", "Monetize_no_reward_no_interstitial"},
       {"No Video!"}},
  };
  for (const Case& c : cases) {
    Restart();  // fresh stand-ins: nothing loaded by an earlier case
    StartGameService();
    AdManager* ads = StartAds(c.formats);
    // Drops what starting and loading logged, so that only the request's own events are compared.
    ClearEvents();
    popups_.clear();
    // Set after the adverts have started, with both formats asked for, so the first case fails for
    // want of a connection and not for want of an advert.
    eng::Reachability::SetSimulatedOffline(c.offline);
    const RewardAdStatus status =
        ads->ShowAdsRewardWithPopup([](int) {}, ad_placement::kVideoRewardPowerUp, true);
    // The switch is global: left on, it would take the following cases offline too.
    eng::Reachability::SetSimulatedOffline(false);
    EXPECT_EQ(status, c.status) << c.name;
    // Compares whole lists, so an extra event or a different order fails as well.
    EXPECT_EQ(EventNames(), c.events) << c.name;
    EXPECT_EQ(popups_, c.popups) << c.name;
  }
}

TEST_F(AdFacade, RewardedVideoPaysOnlyWhenWatchedToTheEnd) {
  AdManager* ads = StartAds();
  std::vector<int> paid;
  ASSERT_EQ(ads->ShowAdsReward([&](int r) { paid.push_back(r); }, ad_placement::kVideoRewardGiftBox, false),
            RewardAdStatus::ShowVideoReward);
  services_->Presenter().Close();  // the player closes it during the countdown
  Advance(1.0f);
  EXPECT_TRUE(paid.empty()) << "closing early must not pay";
  // An unpaid video must leave the play count alone; the paid one below moves it from 0 to -1.
  EXPECT_EQ(PlayerDataManager::GetNumberPlay(), 0);

  Advance(1.0f);  // the next video has loaded
  // Forgets the events of the abandoned video before the second request.
  ClearEvents();
  ASSERT_EQ(ads->ShowAdsReward([&](int r) { paid.push_back(r); }, ad_placement::kVideoRewardGiftBox, false),
            RewardAdStatus::ShowVideoReward);
  // Together with the next step this brackets the payment: nothing after 4.5 seconds, paid by 5.5.
  Advance(4.5f);
  EXPECT_TRUE(paid.empty()) << "paid before the video ended";
  Advance(1.0f);
  EXPECT_EQ(paid, std::vector<int>{1});
  EXPECT_EQ(PlayerDataManager::GetNumberPlay(), -1);
  const auto events = Events();
  // Must stop the test here, since size() - 2 is unsigned and would wrap round on a shorter list.
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events[events.size() - 2].name, "event_watch_video");
  EXPECT_EQ(events[events.size() - 2].params["watch_video"], "video_reward_gift_box");
  EXPECT_EQ(events.back().name, "video_reward_gift_box");
  // Leaves time for a late second callback to show itself.
  Advance(10.0f);
  EXPECT_EQ(paid.size(), 1u) << "paid twice";
}

TEST_F(AdFacade, InterstitialStandingInForAVideoPaysWhenItCloses) {
  AdManager* ads = StartAds(TypeAdsMax::Inter);
  std::vector<int> paid;
  ASSERT_EQ(ads->ShowAdsReward([&](int r) { paid.push_back(r); }, ad_placement::kVideoRewardPowerUp, true),
            RewardAdStatus::ShowInterstitialReward);
  Advance(1.0f);
  EXPECT_TRUE(paid.empty());
  // 2.5 seconds in all since the request, past the closing of the advert.
  Advance(1.5f);  // the 2-second interstitial has closed
  EXPECT_EQ(paid, std::vector<int>{1});

  // A plain interstitial of the game controller later owes nothing.
  Advance(1.0f);
  ASSERT_TRUE(ads->ShowInterstitial(ad_placement::kEndGameWin, kAdKindInterstitial));
  Advance(3.0f);
  // Still the single payment from before: a reward left pending after the first close would have
  // added a second entry here.
  EXPECT_EQ(paid, std::vector<int>{1});
}

TEST_F(AdFacade, AStandInThatCouldNotBeDisplayedOwesNothingLater) {
  AdManager* ads = StartAds(TypeAdsMax::Inter);
  std::vector<int> paid;
  // Another advert is on screen, so the network cannot display the stand-in interstitial.
  eng::AdPresenter* screen =
      services_->ActivePresenter() ? services_->ActivePresenter() : &services_->Presenter();
  // Holds the screen for three seconds, longer than the request below needs to fail.
  ASSERT_TRUE(
      screen->Present({eng::AdUnitKind::AppOpen, "other", 3.0}, [](const eng::AdPresentationResult&) {}));
  ASSERT_EQ(ads->ShowAdsReward([&](int r) { paid.push_back(r); }, ad_placement::kVideoRewardPowerUp, true),
            RewardAdStatus::ShowInterstitialReward);
  Advance(3.5f);  // the failure has come back and the other advert has gone
  EXPECT_TRUE(paid.empty()) << "an interstitial that never showed pays nothing";
  // The screen has to be free again, or the interstitials below would fail as well and prove
  // nothing about the owed reward.
  ASSERT_FALSE(screen->IsPresenting());

  // The next interstitials close normally: none of them pays the failed request's reward.
  for (int i = 0; i < 2; ++i) {
    Advance(1.5f);  // loaded again
    ASSERT_TRUE(ads->IsInterstitialLoaded(kAdKindInterstitial));
    ASSERT_TRUE(ads->ShowInterstitial(ad_placement::kEndGameWin, kAdKindInterstitial));
    Advance(6.0f);
  }
  EXPECT_TRUE(paid.empty()) << "a later interstitial paid the failed one's reward";
}

TEST_F(AdFacade, FullScreenAdvertsClearTheAppOpenFlagAndUseTheDeviceIdAsUser) {
  int cleared = 0;
  MaxMediationController::clearShowAdOpen = [&] { ++cleared; };
  AdManager* ads = StartAds();
  EXPECT_EQ(services_->Ads().UserId(), services_->Attribution().DeviceId());
  EXPECT_EQ(SdkManager::Instance()->AdsManager(), ads);
  ASSERT_TRUE(ads->ShowInterstitial(ad_placement::kEndGameLose, kAdKindInterstitial));
  EXPECT_EQ(cleared, 1);
  // The "none" kind reports success without showing anything, while an unknown kind reports
  // failure. Neither clears the flag, so the count stays at 1.
  EXPECT_TRUE(ads->ShowInterstitial("none", kAdKindNone));
  EXPECT_FALSE(ads->ShowInterstitial("unknown", 3));
  EXPECT_EQ(cleared, 1);
}

TEST_F(AdFacade, SecondFacadeDestroysItself) {
  AdManager* first = StartAds();
  auto* second = eng::CreateObject("AdManager2", nullptr)->AddComponent<AdManager>();
  // Lets the test see the duplicate disappear, which the raw pointer could not show.
  eng::Ref<AdManager> secondRef(second);
  Advance(0.1f);
  EXPECT_EQ(AdManager::Instance(), first);
  EXPECT_FALSE(secondRef);
  eng::DestroyImmediate(first->gameObject());
  // No frame runs after the immediate destruction, so both the singleton and the SDK manager must
  // have let go of the facade by the time the call returns.
  EXPECT_EQ(AdManager::Instance(), nullptr);
  EXPECT_EQ(SdkManager::Instance()->AdsManager(), nullptr);
}

TEST_F(AdFacade, FailedLoadsRetryAfterDoublingDelaysUpTo64Seconds) {
  // Set before StartAds, which begins the loading. With a load time of zero, the gaps between
  // loads are almost wholly the retry delays.
  services_->Ads().Settings().forcedLoadFailures = 8;
  services_->Ads().Settings().loadSeconds = 0;
  AdManager* ads = StartAds(TypeAdsMax::Inter);
  // The delays add up to 254 seconds, plus about a frame for each failure, so 300 is enough for
  // all nine loads.
  world_->Advance(300.0f, 0.05f);
  std::vector<double> times;
  for (const auto& load : services_->Ads().LoadHistory()) {
    if (load.kind == eng::AdUnitKind::Interstitial) times.push_back(load.unscaledTime);
  }
  const double expected[] = {2, 4, 8, 16, 32, 64, 64, 64};
  ASSERT_EQ(times.size(), 9u) << "eight failures, then one load that fills";
  for (size_t i = 0; i < 8; ++i) {
    // Each failure is reported one frame after its load; the retry waits from there.
    EXPECT_NEAR(times[i + 1] - times[i], expected[i] + 0.05, 0.051) << "retry " << i + 1;
  }
  EXPECT_TRUE(ads->MaxMediation().IsInterstitialReady());
  EXPECT_EQ(ads->MaxMediation().interstitialRetryAttempt, 0) << "a load resets the counter";
}

class AppOpen : public test::ServiceFixture {};

TEST_F(AppOpen, ThreeUnitsAreTriedInTurnOnce) {
  struct Case {
    int failures;
    // Loads expected before anything is dismissed: one for each failure plus the one that fills,
    // but never more than the three units.
    int loads;
    bool shown;
  };
  for (const Case c : {Case{0, 1, true}, Case{2, 3, true}, Case{3, 3, false}}) {
    Restart();
    // The manager is a singleton, so the flags of the previous case would otherwise carry over
    // into this one.
    AppOpenAdManager::ResetInstance();
    // Has to be set before InitializeSdk, whose callback starts the first load.
    services_->AppOpen().Settings().forcedLoadFailures = c.failures;
    AppOpenAdManager* manager = AppOpenAdManager::Instance();
    manager->InitializeSdk([manager] { manager->LoadAd(); });
    Advance(2.5f);
    const auto& loads = services_->AppOpen().LoadHistory();
    ASSERT_EQ(static_cast<int>(loads.size()), c.loads) << c.failures << " failures";
    // Load i must use unit i, which shows that a failure moves on to the next unit instead of
    // repeating the same one.
    for (int i = 0; i < c.loads; ++i) EXPECT_EQ(loads[static_cast<size_t>(i)], AppOpenAdManager::UnitId(i));
    EXPECT_EQ(manager->isShowingAd, c.shown) << "the first advert shows as soon as it loads";
    EXPECT_EQ(manager->isFirtShow, c.shown);
    Advance(60.0f);
    // The totals become 2 for no failures and 4 for two failures, and stay at 3 when all three
    // units failed.
    EXPECT_EQ(static_cast<int>(services_->AppOpen().LoadHistory().size()), c.shown ? c.loads + 1 : 3)
        << "after dismissal the same unit loads again; after three failures nothing more is tried";
    EXPECT_EQ(manager->IsAdAvailable(), c.shown);
    EXPECT_FALSE(manager->isShowingAd);
  }
}

}  // namespace
}  // namespace game
