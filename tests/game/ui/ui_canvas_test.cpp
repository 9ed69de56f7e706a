// Screen show/hide semantics, the UI root's openers, and the waiting overlay's time-out.
#include <gtest/gtest.h>

#include "eng/ui/rect_transform.h"
#include "ui/popup_reward_end_game.h"
#include "ui/ui_canvas.h"
#include "ui/ui_canvas_popup.h"
#include "ui/ui_lose.h"
#include "ui/ui_win.h"
#include "ui/waiting_canvas.h"
#include "ui_fixture.h"

namespace game::test {
namespace {

// Puts screens into the fixture's world, drives them through Show, OnBackPressed and button
// presses, then reads back the shown flag, the object's active state, sibling order and callback
// counts. The earlier tests assemble bare screens by hand, while the later ones call BuildUi for
// the whole UI root and its openers. A screen's shown flag and its object's active state are
// checked separately because the closing options let them differ.
class Screens : public UiFixture {
 protected:
  // The object is switched off after the component is added, so the first Show(true, ...) counts
  // as a real opening and not as a repeat.
  UICanvas* MakeScreen(const std::string& name, eng::Object* parent) {
    eng::Object* o = eng::CreateObject(name, parent);
    auto* screen = o->AddComponent<UICanvas>();
    o->SetActive(false);
    return screen;
  }
};

TEST_F(Screens, ShowingAShownScreenOnlyBringsItToTheFront) {
  eng::Object* parent = eng::CreateObject("Parent");
  UICanvas* a = MakeScreen("A", parent);
  UICanvas* b = MakeScreen("B", parent);
  int opened = 0;
  a->Show(true, true);
  b->Show(true, true);
  ASSERT_EQ(b->transform()->GetSiblingIndex(), 1);
  // Pushed while A is already open, so the repeated show below is the first call that could
  // wrongly use it up.
  a->SetActionOpen([&] { ++opened; });
  a->Show(true, true);
  EXPECT_EQ(a->transform()->GetSiblingIndex(), 1) << "a repeated show moves the screen to the front";
  EXPECT_EQ(opened, 0) << "a repeated show must not consume the open callback";
  // Only A loses auto sorting. Showing B again still moves it to index 1, and A's repeated show
  // must then leave it there.
  a->isAutoSetSortingLayer = false;
  b->Show(true, true);
  a->Show(true, true);
  EXPECT_EQ(b->transform()->GetSiblingIndex(), 1) << "without auto sorting the order stays";
  // Hiding first makes the next Show a real opening, and the callback pushed earlier is still
  // waiting for it.
  a->Show(false, true);
  a->Show(true, true);
  EXPECT_EQ(opened, 1) << "the next real show runs it";
}

TEST_F(Screens, CallbacksRunOnceEachInStackOrder) {
  UICanvas* screen = MakeScreen("Screen", nullptr);
  std::vector<std::string> log;
  screen->SetActionOpen([&] { log.push_back("open1"); });
  screen->SetActionOpen([&] { log.push_back("open2"); });
  // Records the active state at the moment of the call: "close1" means the object was still on,
  // "close0" would mean it had already been switched off.
  screen->SetActionClose(
      [&] { log.push_back("close" + std::to_string(screen->gameObject()->ActiveSelf())); });
  screen->Show(true, true);
  EXPECT_TRUE(screen->gameObject()->ActiveSelf());
  screen->Show(false, true);
  EXPECT_FALSE(screen->gameObject()->ActiveSelf());
  // The screen is already hidden and its one close callback is spent, so this call must add
  // nothing to the log.
  screen->Show(false, true);
  screen->Show(true, true);
  screen->Show(false, true);
  // The third opening finds no callback left: open2 ran at the first and open1 at the second, so
  // the log stays at three entries.
  screen->Show(true, true);
  EXPECT_EQ(log, (std::vector<std::string>{"open2", "close1", "open1"}))
      << "last pushed first, each once, the close callback before the object goes off";
}

TEST_F(Screens, ClosedScreensAreDeactivatedDestroyedOrLeftAsTheyAre) {
  UICanvas* kept = MakeScreen("Kept", nullptr);
  kept->isDisableWhenClosed = false;
  UICanvas* destroyed = MakeScreen("Destroyed", nullptr);
  destroyed->isDisableWhenClosed = false;
  destroyed->isDestroyWhenClosed = true;
  // A Ref turns false once its object is destroyed, so it can be tested after the frame, when the
  // raw pointer must no longer be used.
  eng::Ref<UICanvas> destroyedRef(destroyed);
  for (UICanvas* s : {kept, destroyed}) {
    s->Show(true, true);
    s->OnBackPressed();
  }
  // Destruction waits for the end of the frame, so one frame has to run before the checks.
  world_->Frame(0.01f);
  EXPECT_TRUE(kept->gameObject()->ActiveSelf());
  EXPECT_FALSE(kept->IsShow());
  EXPECT_FALSE(destroyedRef) << "destroyed at the end of the frame";
}

TEST_F(Screens, PopupBackgroundTapCloses) {
  eng::Object* o = eng::CreateObject("Popup");
  // Switched off before the component is added, so btnBG is already set when Show first activates
  // the popup.
  o->SetActive(false);
  auto* popup = o->AddComponent<UICanvasPopup>();
  auto* background = eng::CreateObject("BG", o)->AddComponent<eng::Button>();
  popup->btnBG = background;
  popup->Show(true, true);
  background->Press();
  EXPECT_FALSE(popup->IsShow());
  EXPECT_FALSE(o->ActiveSelf());
}

TEST_F(Screens, RewardPopupIgnoresASecondRewardWhileShown) {
  UiController* ui = BuildUi();
  ui->OpenPopupReward({TypeEquipment::Hat, 2, 1, 300}, TypeDialogReward::LUCKY_WHEEL);
  // Differs from the first reward in type, id and mode, so whichever part leaked through would
  // show in the checks below.
  ui->OpenPopupReward({TypeEquipment::Skin, 5, 1, 700}, TypeDialogReward::END_GAME);
  PopupRewardEndGame* popup = ui->popupRewardEndGame.Get();
  EXPECT_TRUE(popup->IsShow());
  EXPECT_EQ(popup->Reward().Type, TypeEquipment::Hat);
  EXPECT_EQ(popup->Reward().Id, 2);
  EXPECT_TRUE(Active(popup->btnClaim)) << "still in the first reward's mode";
  // A new reward is accepted only after the popup has closed; the id then goes from 2 to 5 and the
  // video button replaces the claim mode.
  popup->OnBackPressed();
  ui->OpenPopupReward({TypeEquipment::Skin, 5, 1, 700}, TypeDialogReward::END_GAME);
  EXPECT_EQ(popup->Reward().Id, 5);
  EXPECT_TRUE(Active(popup->btnVideo));
}

TEST_F(Screens, OpenersReachTheirScreensAndTheLevelsWinScreen) {
  UiController* ui = BuildUi();
  ui->OpenPopupChestKey({});
  EXPECT_TRUE(ui->popupChestKey->IsShow());
  ui->popupChestKey->OnBackPressed();
  ui->OpenShopCharacter();
  EXPECT_TRUE(ui->shopCharater->IsShow());
  ui->shopCharater->OnBackPressed();

  // A level scene with a win screen of its own.
  struct LevelWin : UiWin {
    // Triples the gold so the result shows which screen did the sum: 100 in gives 300 here.
    void CalculateGold(int gold) override { _SetGold(gold * 3); }
  };
  UiWin* own = BuildLevelWinScreen(*ui, [](eng::Object& o) { return o.AddComponent<LevelWin>(); });
  ASSERT_NE(own, nullptr);
  EXPECT_FALSE(own->gameObject()->ActiveSelf());
  // The opener asks this hook for a screen when it is called. The fixture resets the hooks in
  // TearDown, so the captured pointer does not reach the next test.
  GameFlowHooks::Current().levelWinScreen = [own] { return own; };
  ui->OpenUiWin(100);
  EXPECT_TRUE(own->IsShow());
  EXPECT_FALSE(ui->uiWin->IsShow());
  EXPECT_EQ(own->Gold(), 300) << "its own reward rule";
  EXPECT_EQ(TextOf(own->txtCoin), "COLLECT 300");
  // Swapping the hook between two identical calls shows that the choice is made afresh on each
  // opening.
  GameFlowHooks::Current().levelWinScreen = [] { return nullptr; };
  ui->OpenUiWin(100);
  EXPECT_TRUE(ui->uiWin->IsShow()) << "no level screen: the default one";

  ui->OpenLoading(true);
  ui->ActiveTutHand(true);
  EXPECT_TRUE(ui->Loading->ActiveSelf());
  EXPECT_TRUE(ui->ObjTutHand->ActiveSelf());
  ui->OpenLoading(false);
  EXPECT_FALSE(ui->Loading->ActiveSelf());
}

TEST_F(Screens, WaitingOverlayTimesOutOnceAndAReShowRestartsTheClock) {
  BuildUi();
  WaitingCanvas* waiting = WaitingCanvas::Instance();
  ASSERT_NE(waiting, nullptr);
  // The callbacks add different amounts, 1 or 10, so the total tells which of them ran.
  int timedOut = 0;
  waiting->Show(
      "", [&] { ++timedOut; }, 5.0f);
  Frames(3.0f);
  waiting->Show(
      "Please wait", [&] { timedOut += 10; }, 5.0f);
  // The clock now stands at 7 s: past the first deadline of 5 s, but short of the second, which is
  // 3 + 5 = 8 s. The next 1.2 s cross it.
  Frames(4.0f);
  EXPECT_TRUE(waiting->isShow) << "the first time-out was dropped by the second show";
  EXPECT_EQ(timedOut, 0);
  EXPECT_EQ(TextOf(waiting->text), "Please wait");
  Frames(1.2f);
  EXPECT_FALSE(waiting->isShow);
  EXPECT_FALSE(waiting->panel->ActiveSelf());
  EXPECT_EQ(timedOut, 10);
  // Twice the time-out again, to show that the callback does not repeat.
  Frames(10.0f);
  EXPECT_EQ(timedOut, 10);

  waiting->Show(
      "", [&] { ++timedOut; }, 2.0f);
  waiting->Hide();
  Frames(3.0f);
  EXPECT_EQ(timedOut, 10) << "hiding drops the pending time-out";
}

}  // namespace
}  // namespace game::test
