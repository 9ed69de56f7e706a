// The rating prompt and its review flow, the splash screen, safe link opening and the small helpers
// (fill bar, tutorial hand, bonus highlight, side-offer ring, joystick switch).
#include <gtest/gtest.h>

#include <cmath>

#include "content/ui/hud_pieces.h"
#include "content/ui/level_hud.h"
#include "content/ui/ui_style.h"
#include "eng/input/scripted_input.h"
#include "eng/ui/button.h"
#include "eng/ui/canvas_group.h"
#include "eng/ui/rect_transform.h"
#include "eng/ui/ui_image.h"
// The joystick header needs the full rect transform.
#include "eng/platform/url_opener.h"
#include "eng/ui/joystick.h"
#include "ui/joystick_control.h"
#include "ui/loading_start_manager.h"
#include "ui/offer_slot.h"
#include "ui/popup_rate_game.h"
#include "ui/tut_hand.h"
#include "ui/ui_bonus_focus.h"
#include "ui/ui_image_fill.h"
#include "ui/ui_main_lobby.h"
#include "ui/ui_ulti.h"
#include "ui/waiting_canvas.h"
#include "ui_fixture.h"

namespace game::test {
namespace {

// Covers small interface pieces that have little to do with each other, so each test sets up what
// it needs: some build the whole UI, others attach one component to a bare object. Time passes
// through explicit frames, which is why the checks sit just before and just after a known moment.
// Link handler, app identity, game-flow hooks and scripted input are reached through global access
// points, so what one test installs there can be seen outside it.
class Overlays : public UiFixture {
 protected:
  // The handler set in the rating test captures a local vector by reference. Dropping it here,
  // even after a failed assertion, keeps a later link from writing to a vector that is gone.
  void TearDown() override {
    eng::UrlOpener::SetHandler(nullptr);
    UiFixture::TearDown();
  }
};

TEST_F(Overlays, RatingNeedsAStarAndFiveStarsGoToTheStoreReview) {
  BuildUi();
  std::vector<std::string> opened;
  // Records the link in place of opening it; returning true reports it as handled.
  eng::UrlOpener::SetHandler([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  // The package name given here is what ends up in the store link expected below.
  TamberConfig::LoadIdentity(
      eng::SettingsFile::Parse(R"({"appPackageIdentifier": "com.recess.game"})", "identity"));
  PopupRateGame* rate = PopupRateGame::Instance();
  rate->Show();
  world_->Frame(1.0f / 60.0f);
  rate->btnConfirm->Press();
  EXPECT_TRUE(rate->isShow) << "no star chosen: nothing happens";

  // The later press wins. Buttons count from 0, so index 4 means five stars, and all five images
  // must then carry sprite 1.
  rate->listBtnStar[2]->Press();
  rate->listBtnStar[4]->Press();
  EXPECT_EQ(rate->Star(), 5);
  for (size_t i = 0; i < 5; ++i)
    EXPECT_EQ(rate->listImgStar[i]->GetSprite().texture, rate->listSprStar[1].texture);
  rate->btnConfirm->Press();
  EXPECT_TRUE(WaitingCanvas::Instance()->isShow) << "waiting for the review flow";
  Frames(0.2f);
  EXPECT_EQ(opened, std::vector<std::string>{"market://details?id=com.recess.game"});
  EXPECT_FALSE(WaitingCanvas::Instance()->isShow);
  EXPECT_FALSE(rate->isShow);

  rate->Show();
  rate->OnClickStar(3);
  rate->Hide();
  EXPECT_FALSE(rate->isShow) << "1 to 4 stars only close the prompt";
  // The list still holds the link from the first round, so a size of 1 means the second round
  // opened nothing.
  EXPECT_EQ(opened.size(), 1u);
  // The identity is global, so it is cleared for the tests that follow.
  TamberConfig::Reset();
}

TEST_F(Overlays, SplashFillsForFiveSecondsThenFadesAwayAndForegroundAskAnAppOpenAdvert) {
  UiController* ui = BuildUi();
  LoadingStartManager* splash = ui->loadingStartManager.Get();
  bool showAdOpen = false;
  // Both functions work on the local flag, so the test sees directly what the splash writes.
  splash->isShowAdOpenGetter = [&] { return showAdOpen; };
  splash->isShowAdOpenSetter = [&](bool on) { showAdOpen = on; };
  // The running total is 4.9 s, then 5.1 s and 5.3 s: just short of the five-second fill, just
  // past it, and past the fade that ends at 5.2 s.
  Frames(4.9f);
  EXPECT_LT(splash->imgLoading->FillAmount(), 1.0f);
  EXPECT_TRUE(splash->group->gameObject()->ActiveSelf());
  Frames(0.2f);
  EXPECT_FLOAT_EQ(splash->imgLoading->FillAmount(), 1.0f);
  Frames(0.2f);
  EXPECT_FALSE(splash->group->gameObject()->ActiveSelf()) << "gone 5.2 s after start";

  eng::ScriptedInput& input = eng::InputSystem::Get()->UseScripted();
  // Leaving and returning are checked apart, with frames after each, to show that it is the return
  // that sets the flag.
  input.Pause(true);
  Frames(0.1f);
  EXPECT_FALSE(showAdOpen) << "leaving the app changes nothing";
  input.Pause(false);
  Frames(0.1f);
  EXPECT_TRUE(showAdOpen) << "set back on every return";
}

TEST_F(Overlays, FillSlidesOrJumpsAndClamps) {
  eng::Object* o = eng::CreateObject("Bar");
  auto* image = o->AddComponent<eng::UIImage>();
  image->SetType(eng::ImageType::Filled);
  image->SetFillAmount(0.0f);
  auto* fill = o->AddComponent<UIImageFill>();
  fill->image = image;
  // Slides from 0 to 0.8 in one second. At half time the easing is at 0.5, which gives 0.4. The
  // curve is steepest there, so a sixtieth of a second either way moves the bar about 0.04, hence
  // the tolerance.
  fill->SetValue(0.8f, 1.0f);
  Frames(0.5f);
  EXPECT_NEAR(image->FillAmount(), 0.4f, 0.05f) << "in-out cubic is halfway at half time";
  // Called with half of the first slide still to run. A duration of zero sets the value at once
  // and must also cancel that slide, or the next second would pull the bar back toward 0.8.
  fill->SetValue(1.7f, 0.0f);
  EXPECT_FLOAT_EQ(image->FillAmount(), 1.0f) << "clamped and set at once, the slide stopped";
  Frames(1.0f);
  EXPECT_FLOAT_EQ(image->FillAmount(), 1.0f);
  // NaN fails every ordered comparison, so a clamp built on comparisons alone can let it through;
  // the bar must end up empty instead.
  fill->SetValue(std::nanf(""), 0.0f);
  EXPECT_FLOAT_EQ(image->FillAmount(), 0.0f);
}

TEST_F(Overlays, TutorialHandLoopsItsPathWhileShown) {
  UiController* ui = BuildUi();
  TutHand* hand = ui->ObjTutHand->GetComponent<TutHand>();
  ui->ActiveTutHand(true);
  // The path comes from where layout puts the points, so frames have to run before it is read. The
  // size is asserted first because front() on an empty list is undefined.
  Frames(0.1f);
  ASSERT_EQ(hand->Paths().size(), 4u) << "the points' places once laid out";
  EXPECT_TRUE(hand->IsMoving());
  const eng::Vec3 start = hand->Paths().front();
  Frames(1.0f);
  EXPECT_GT(glm::length(hand->transHands->Position() - start), 10.0f);
  Frames(2.0f);
  EXPECT_TRUE(hand->IsMoving()) << "loops for ever";
  // No frame runs between hiding the hand and the checks, so the stop and the return to the start
  // must happen within this call.
  ui->ActiveTutHand(false);
  EXPECT_FALSE(hand->IsMoving());
  EXPECT_LT(glm::length(hand->transHands->Position() - start), 0.01f) << "back at its start";
}

TEST_F(Overlays, BonusHighlightOnlyWhileTheLevelTypeIsFree) {
  GameFlowHooks::Current().currentLevelType = [] { return LevelType::Candy; };
  eng::Object* button = eng::CreateObject("Bonus");
  button->AddComponent<eng::UIImage>();
  eng::Object* focus = eng::CreateObject("Focus", button);
  focus->AddComponent<UIBonusFocus>();
  Frames(0.1f);
  EXPECT_TRUE(focus->ActiveSelf());
  // Switches off only the image component. The button object stays active, so the highlight has to
  // watch the image and not just its parent's active state.
  button->GetComponent<eng::UIImage>()->SetEnabled(false);
  Frames(0.1f);
  EXPECT_FALSE(focus->ActiveSelf()) << "follows its button away";

  PlayerDataManager::SetLevelAds(LevelType::Candy);
  button->GetComponent<eng::UIImage>()->SetEnabled(true);
  // Checked without running a frame: the highlight must switch itself off while it is being
  // activated.
  focus->SetActive(true);
  EXPECT_FALSE(focus->ActiveSelf()) << "the bonus now costs a video";
}

TEST_F(Overlays, AnOffersRingLeavesTheScreenWithItsOffer) {
  // The ring is wider than its 140-unit offer, so at the offer's off-screen spot an arc of it would
  // still reach in past the right edge.
  eng::Object* offers = eng::CreateObject("Offers");
  eng::Button* offer = hud_pieces::SideOffer(offers, "Help", "HELP", ui_style::kSky, 0);
  eng::UIImage* ring = hud::OfferRing(offer, "Ring", 210);
  auto* rect = offer->GetObject()->GetComponent<eng::RectTransform>();
  Frames(0.05f);
  EXPECT_FALSE(ring->Enabled()) << "waiting off screen before play";
  rect->SetAnchoredPositionX(hud::kOfferOnScreenX);
  Frames(0.05f);
  EXPECT_TRUE(ring->Enabled()) << "on screen";
  // A halfway spot, between on screen and gone, where the ring must not vanish early.
  rect->SetAnchoredPositionX(100.0f);
  Frames(0.05f);
  EXPECT_TRUE(ring->Enabled()) << "part of the offer still shows while it slides";
  RetireOffer(offer);
  Frames(0.05f);
  EXPECT_FALSE(ring->Enabled()) << "slid away: nothing of it peeks in";
}

TEST_F(Overlays, MovementJoystickSwitchesByNameAndComesUpUnderTheFinger) {
  UiController* ui = BuildUi();
  Frames(5.5f);  // the splash, which covers everything, has gone
  eng::Joystick* joystick = ui->Joystick.Get();
  eng::Object* base = joystick->Background()->GetObject();
  EXPECT_FALSE(joystick->Enabled()) << "off in the lobby";
  EXPECT_FALSE(base->ActiveSelf());
  SetMovementJoystickEnabled(true);
  Frames(0.05f);
  EXPECT_TRUE(joystick->Enabled());
  EXPECT_FALSE(base->ActiveSelf()) << "no stick over the player until a finger goes down";

  // Two places in the lower half of the 540x960 window: the stick's centre lands under each finger.
  eng::ScriptedInput& input = eng::InputSystem::Get()->UseScripted();
  // Two fingers far apart show that the stick follows the touch; a stick with a fixed home could
  // match one of them at most.
  for (const eng::Vec2 finger : {eng::Vec2{120, 860}, eng::Vec2{420, 600}}) {
    input.PointerDown(finger).NextFrame();
    Frames(0.05f);
    // Asserted first, since the position of a stick that is not held would prove nothing.
    ASSERT_TRUE(joystick->Held());
    EXPECT_TRUE(base->ActiveSelf()) << "shown under the finger";
    const eng::Rect r = joystick->Background()->WindowRect();
    EXPECT_NEAR(r.x + r.width * 0.5f, finger.x, 1.0f);
    EXPECT_NEAR(r.y + r.height * 0.5f, finger.y, 1.0f);
    input.PointerUp(finger).NextFrame();
    Frames(0.05f);
    EXPECT_FALSE(base->ActiveSelf()) << "gone when the finger lifts";
  }

  input.PointerDown({200, 700}).NextFrame();
  Frames(0.05f);
  // Goes through the engine's lookup by name and not the game's own helper, so hiding the base
  // cannot depend on that helper being called.
  eng::Joystick::SetEnabledByName("Movement", false);
  Frames(0.05f);
  EXPECT_FALSE(base->ActiveSelf()) << "whoever switches it off, even under a finger";
  // Lifts the finger so that the scripted pointer is not left down.
  input.PointerUp({200, 700}).NextFrame();
}

TEST_F(Overlays, PointerOverUiForButtonsButNotTheSwitchedOffJoystick) {
  UiController* ui = BuildUi();
  Frames(5.5f);  // the splash, which covers everything, has gone
  ui->uiMainLobby->Show(true, true);
  eng::ScriptedInput& input = eng::InputSystem::Get()->UseScripted();
  struct Case {
    eng::Vec2 at;
    bool joystickOn;
    bool over;
  };
  // Window pixels on the 540x960 screen: PLAY at the bottom centre, open ground above it.
  const Case cases[] = {{{270, 795}, false, true}, {{270, 620}, false, false}, {{270, 620}, true, true}};
  // The last two cases use the same point and differ only in the joystick switch, so the change
  // from false to true can come only from the joystick.
  for (const Case& c : cases) {
    SetMovementJoystickEnabled(c.joystickOn);
    input.PointerMove(c.at);
    Frames(0.1f);
    EXPECT_EQ(UIUlti::IsPointerOverUIObject(), c.over)
        << c.at.x << "," << c.at.y << " joystick " << c.joystickOn;
  }
}

}  // namespace
}  // namespace game::test
