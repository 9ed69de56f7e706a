// The visible advert: an overlay over every screen, counted down on unscaled time, closed by a tap.
#include "services/ad_overlay_presenter.h"

#include <gtest/gtest.h>

#include "eng/input/input_system.h"
#include "eng/ui/button.h"
#include "eng/ui/rect_transform.h"
#include "eng/ui/text.h"
#include "eng/ui/ui_factory.h"
#include "eng/ui/ui_system.h"
#include "service_fixture.h"
#include "services/ad_placement.h"

namespace game {
namespace {

// Drives the advert overlay through a scripted pointer and simulated frames. Each test gets a
// fresh world holding a game button and an AdOverlayPresenter; the first test also starts the
// services and an ad manager, while the others talk to the presenter or the service registry
// directly. Taps go through the input system rather than straight to the close button, so they
// also show which layer takes them.
class Overlay : public test::ServiceFixture {
 protected:
  void SetUp() override {
    ServiceFixture::SetUp();
    input_ = &eng::InputSystem::Install(*world_);
    input_->SetWindowSize({540.0f, 960.0f});
    eng::UISystem::Install(*world_);
    script_ = &input_->UseScripted();
    // A game screen with a button right under the advert's close button.
    eng::Object* screen = eng::UIFactory::CreateCanvas("Screen");
    behind_ = eng::UIFactory::CreateButton("Behind", screen, "Play");
    behind_->GetObject()->GetComponent<eng::RectTransform>()->Place({1.0f, 1.0f}, {-90.0f, -90.0f},
                                                                    {300.0f, 300.0f});
    behind_->onClick.Add([this] { ++behindClicks_; });
    presenter_ = eng::CreateObject("Ads", nullptr)->AddComponent<AdOverlayPresenter>();
    world_->Frame(0.02f);
  }
  void TapClose() {
    // The position is read from the close button even when the overlay is hidden, so the same tap
    // can aim at the game button once no advert is up.
    const eng::Rect r =
        presenter_->CloseButton()->GetObject()->GetComponent<eng::RectTransform>()->WindowRect();
    script_->Tap({r.x + r.width / 2, r.y + r.height / 2});
    world_->Frame(0.02f);
    world_->Frame(0.02f);
    world_->Frame(0.02f);
  }

  eng::InputSystem* input_ = nullptr;
  eng::ScriptedInput* script_ = nullptr;
  eng::Button* behind_ = nullptr;
  int behindClicks_ = 0;
  AdOverlayPresenter* presenter_ = nullptr;
};

TEST_F(Overlay, RewardedAdvertPaysOnlyWhenClosedAfterItsCountdown) {
  StartGameService();
  AdManager* ads = StartAds();
  std::vector<int> paid;
  // The first pass closes the advert at 2 seconds, the second after its end.
  for (bool waitForTheEnd : {false, true}) {
    ASSERT_EQ(
        ads->ShowAdsReward([&](int r) { paid.push_back(r); }, ad_placement::kVideoRewardLuckyWheel, false),
        RewardAdStatus::ShowVideoReward);
    world_->GetTime().timeScale = 0;  // the game pauses behind an advert; the countdown does not
    ASSERT_TRUE(presenter_->IsPresenting());
    EXPECT_TRUE(presenter_->Overlay()->ActiveSelf());
    for (eng::Text* text : presenter_->Overlay()->GetComponentsInChildren<eng::Text>()) {
      EXPECT_EQ(text->GetText().find(ad_placement::kVideoRewardLuckyWheel), std::string::npos)
          << "the player sees a neutral advert, not where it was asked for";
    }
    Advance(2.0f);
    EXPECT_EQ(presenter_->CountdownText()->GetText(), "Reward in 3");
    // With 3 left after 2 seconds, another 3.1 puts the clock just past the end.
    if (waitForTheEnd) Advance(3.1f);
    TapClose();
    world_->GetTime().timeScale = 1;
    EXPECT_FALSE(presenter_->IsPresenting());
    EXPECT_FALSE(presenter_->Overlay()->ActiveSelf());
    // The list is shared by both passes, so a single 1 at the end also shows that the early close
    // was not paid late.
    EXPECT_EQ(paid, waitForTheEnd ? std::vector<int>{1} : std::vector<int>{})
        << (waitForTheEnd ? "watched" : "closed early");
    Advance(1.0f);  // the next video loads
  }
  EXPECT_EQ(behindClicks_, 0) << "taps on the advert must not reach the screen behind it";
  TapClose();
  EXPECT_EQ(behindClicks_, 1) << "without an advert the screen takes the tap";
}

TEST_F(Overlay, OneAdvertAtATime) {
  std::vector<bool> closed;
  auto record = [&](const eng::AdPresentationResult& r) { closed.push_back(r.completed); };
  ASSERT_TRUE(presenter_->Present({eng::AdUnitKind::Interstitial, "end_game_win", 2.0}, record));
  // The refused call gets the same callback, so the single entry checked at the end also proves
  // that it reported nothing.
  EXPECT_FALSE(presenter_->Present({eng::AdUnitKind::Interstitial, "again", 2.0}, record));
  EXPECT_EQ(presenter_->CountdownText()->GetText(), "Ends in 2");
  // 2.1 seconds passes the 2.0 second length, so the close that follows counts as completed.
  Advance(2.1f);
  EXPECT_EQ(presenter_->CountdownText()->GetText(), "Tap X to close");
  presenter_->Close();
  world_->Frame(0.02f);
  EXPECT_EQ(closed, std::vector<bool>{true});
}

TEST_F(Overlay, StandInsShowThroughTheOverlayWhileItLives) {
  EXPECT_EQ(services_->ActivePresenter(), presenter_);
  // Immediate destruction matters here, as the next line asks for the active presenter without
  // running a frame.
  eng::DestroyImmediate(presenter_->gameObject());
  EXPECT_EQ(services_->ActivePresenter(), &services_->Presenter()) << "back to the headless presenter";
}

}  // namespace
}  // namespace game
