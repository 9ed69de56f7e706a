// The win screen.
#include "ui/ui_win.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "eng/core/log.h"
#include "eng/core/object.h"
#include "eng/platform/preferences.h"
#include "eng/routine/delayed_call.h"
#include "eng/routine/routine_system.h"
#include "eng/routine/wait.h"
#include "eng/tween/transform_tweens.h"
#include "eng/ui/button.h"
#include "eng/ui/rect_transform.h"
#include "eng/ui/text.h"
#include "eng/ui/ui_tweens.h"
#include "flow/remote_config.h"
#include "flow/remote_config_keys.h"
#include "services/ad_manager.h"
#include "services/ad_placement.h"
#include "ui/force_bar.h"
#include "ui/game_flow_hooks.h"
#include "ui/popup_rate_game.h"

namespace game {
namespace {

// Runs the win screen from its opening to the return to the lobby. Init computes the payout,
// resets the state of the opening and schedules the effect, the collect button and the rating
// prompt; Update shows the bonus for the moving multiplier until a click locks it. Both buttons
// lead to a payment guarded by rewardTaken_, after which IEGoLobby loads the lobby. openSerial_
// ties the delayed effect and button calls to the opening that made them.
constexpr float kFxDelay = 0.5f;
// The day's key rises from under the coin to the key slots at the top.
constexpr eng::Vec2 kKeyFlyFrom{0.0f, 120.0f};
constexpr eng::Vec2 kKeyFlyTo{0.0f, 900.0f};
constexpr float kKeyFlyDelay = 0.6f;
constexpr float kKeyFlySeconds = 0.7f;
constexpr float kRatePromptDelay = 0.5f;
constexpr float kLobbyDelay = 0.5f;
constexpr std::string_view kShowRateKey = "showRate";

void SetChildActive(eng::Object* parent, size_t index, bool active) {
  // A missing parent or too few children is skipped without notice, so a layout may leave these
  // children out.
  if (parent && index < parent->Children().size()) parent->Children()[index]->SetActive(active);
}

}  // namespace

void UiWin::Awake() {
  if (btnX3Coin) {
    btnX3Coin->onClick.Add(this, [this] { OnClickBtnX3Coin(); });
  }
  if (btnCollectGold) {
    btnCollectGold->onClick.Add(this, [this] { OnClickBtnNoThank(); });
  }
}

void UiWin::SetCollectInteractable(bool on) {
  if (btnCollectGold) btnCollectGold->SetInteractable(on);
}

void UiWin::CollectDayKey() {
  const GameFlowHooks& hooks = GameFlowHooks::Current();
  if (!hooks.CollectLevelKey()) return;
  // The key is credited before the flight is set up, so a missing image costs only the animation.
  hooks.AddKey(1, "end_game");
  eng::RectTransform* key = imgKeyFly.Get();
  if (!key) return;
  eng::KillTweensOf(key);
  // An earlier flight ended at the top with scale 0.45, so position and scale are both reset
  // before the image is shown again.
  key->SetAnchoredPosition(kKeyFlyFrom);
  key->GetTransform()->SetLocalScale(eng::Vec3(1.0f));
  key->GetObject()->SetActive(true);
  eng::Ref<eng::RectTransform> ref(key);
  eng::TweenAnchorPos(key, kKeyFlyTo, kKeyFlySeconds)
      .SetDelay(kKeyFlyDelay)
      .SetEase(eng::Ease::InBack)
      .OnComplete([ref] {
        if (ref) ref->GetObject()->SetActive(false);
      });
  eng::TweenScale(key->GetTransform(), 0.45f, kKeyFlySeconds)
      .SetDelay(kKeyFlyDelay)
      .SetEase(eng::Ease::InQuad);
}

void UiWin::Init(int gold) {
  ++openSerial_;
  rewardTaken_ = false;
  shownMultiplier_ = 0;
  lockedMultiplier_ = 0;
  if (objFx) objFx->SetActive(false);
  CollectDayKey();
  CalculateGold(gold);
  if (txtCoin) txtCoin->SetText(fmt::format("COLLECT {}", Gold()));
  if (btnX3Coin) btnX3Coin->gameObject()->SetActive(true);
  SetCollectInteractable(false);

  // The record has already moved on to the next day when the player collects: keep this one.
  shownLevel_ = GameFlowHooks::Current().DisplayLevel();
  eng::KeyValueStore& store = eng::Preferences::Store();
  const int rateDay = TamberRemoteConfig::GetIntConfig(remote_key::kConfigShowRateGame,
                                                       remote_default::kConfigShowRateGameWinScreen);
  // The flag is stored when the prompt is scheduled, not when it appears, so a later win does not
  // schedule it again.
  if (store.GetInt(kShowRateKey, 0) == 0 && shownLevel_ >= rateDay) {
    (void)store.SetInt(kShowRateKey, 1);
    eng::Invoke(
        this,
        [] {
          if (PopupRateGame* rate = PopupRateGame::Instance()) rate->Show();
        },
        kRatePromptDelay);
  }

  eng::Ref<UiWin> self(this);
  // If Init runs again within the delay, the older calls find a different serial and do nothing;
  // otherwise they could enable the new opening's collect button too early.
  const uint64_t serial = openSerial_;
  eng::Invoke(
      this,
      [self, serial] {
        if (self && self->openSerial_ == serial && self->objFx) self->objFx->SetActive(true);
      },
      kFxDelay);
  eng::Invoke(
      this,
      [self, serial] {
        if (self && self->openSerial_ == serial && self->IsShow() && !self->rewardTaken_)
          self->SetCollectInteractable(true);
      },
      collectDelay);
  if (objPanel) {
    eng::KillTweensOf(objPanel.Get());
    objPanel->SetLocalScale(eng::Vec3(0.7f));
    eng::TweenScale(objPanel.Get(), 1.0f, 0.3f).SetEase(eng::Ease::OutBack);
  }

  // Days 1 and 2 pay the multiplied gold without a video and offer no collect button; from day 3
  // on both choices are there. For whole days the tests > 2 and < 3 are opposites, so one of the
  // two children is on at a time.
  isShowAd = shownLevel_ > 2;
  eng::Object* multiply = btnX3Coin ? btnX3Coin->gameObject() : nullptr;
  SetChildActive(multiply, 0, shownLevel_ > 2);
  SetChildActive(multiply, 1, shownLevel_ < 3);
  if (btnCollectGold) btnCollectGold->gameObject()->SetActive(shownLevel_ > 2);
}

void UiWin::CalculateGold(int gold) {
  // The bonus is a whole number of hundredths of a percent (the stat steps by 1 %), rounded up in
  // integers: in floating point 7 % of 100 comes out as 7.0000003 and would round up to 8.
  const std::int64_t basisPoints =
      std::llround(static_cast<double>(GameFlowHooks::Current().MoneyStatValue()) * 10000.0);
  // A stat of 0.07 with 150 gold gives 700 * 150 = 105000, and (105000 + 9999) / 10000 = 11, for a
  // total of 161. A negative product is cut towards zero, which is upwards too: -105000 gives -10.
  const std::int64_t scaled = basisPoints * gold;
  const std::int64_t share = scaled >= 0 ? (scaled + 9999) / 10000 : -(-scaled / 10000);
  // The sum is formed in 64 bits and clamped first, so the cast to int cannot go out of range.
  _gold = static_cast<int>(std::clamp<std::int64_t>(gold + share, INT_MIN, INT_MAX));
}

int UiWin::Multiplier() {
  // Without a bar the factor is 1, which pays the plain gold.
  return forceBar ? forceBar->GetValue() : 1;
}

void UiWin::Update() {
  // A locked value above 0 wins, so the label stops changing once the choice is made.
  shownMultiplier_ = lockedMultiplier_ > 0 ? lockedMultiplier_ : Multiplier();
  const std::string bonus = fmt::format("+{}", shownMultiplier_ * Gold());
  if (txtCoinBonus) txtCoinBonus->SetText(bonus);
  if (txtCoinBonusFree) txtCoinBonusFree->SetText(bonus);
}

void UiWin::LockMultiplier() {
  if (lockedMultiplier_ > 0) return;
  // Takes the number Update last displayed, so the player gets the factor that was on screen at
  // the click. A 0 means that Update has not run since Init, and the bar is read instead. Later
  // calls keep the first value.
  lockedMultiplier_ = shownMultiplier_ > 0 ? shownMultiplier_ : Multiplier();
  if (forceBar) forceBar->StopRunning();
}

void UiWin::OnClickBtnX3Coin() {
  LockMultiplier();
  if (!isShowAd) {
    OnRewardVideo(1);
    return;
  }
  AdManager* ads = AdManager::Instance();
  if (!ads) {
    eng::Log::Warning("UiWin::OnClickBtnX3Coin: no advert facade");
    return;
  }
  eng::Ref<UiWin> self(this);
  ads->ShowAdsRewardWithPopup(
      [self](int x) {
        if (self) self->OnRewardVideo(x);
      },
      ad_placement::kVideoX3GoldEndGame, true);
}

void UiWin::OnRewardVideo(int x) {
  if (x <= 0 && !IsShow()) return;
  if (rewardTaken_) return;
  // Set before the payment so that a second click or a late video callback returns at the check
  // above and cannot pay twice.
  rewardTaken_ = true;
  if (btnX3Coin) btnX3Coin->gameObject()->SetActive(false);
  SetCollectInteractable(false);
  // The collect button can lead here without a lock, and lockedMultiplier_ would then still be 0
  // and pay nothing. With 161 gold and a factor of 3 the payment is 483.
  LockMultiplier();
  const GameFlowHooks& hooks = GameFlowHooks::Current();
  hooks.AddGold(Gold() * lockedMultiplier_, "video_reward_end_game");
  hooks.PlaySoundReward();
  eng::StartRoutine(this, IEGoLobby(false));
}

void UiWin::OnClickBtnNoThank() {
  if (rewardTaken_) return;
  const GameFlowHooks& hooks = GameFlowHooks::Current();
  hooks.PlayRewardClick();
  SetCollectInteractable(false);
  const int every = TamberRemoteConfig::GetIntConfig(remote_key::kConfigLvlShowVideoEndGame,
                                                     remote_default::kConfigLvlShowVideoEndGame);
  // With a setting of 3, days 3, 6 and 9 take the video path and the others pay the plain gold.
  // Zero turns that path off and must be tested first, since the remainder by zero is undefined.
  const bool plain = every == 0 || shownLevel_ % every != 0;
  if (plain) {
    rewardTaken_ = true;
    hooks.AddGold(Gold(), "end_game");
    eng::StartRoutine(this, IEGoLobby(true));
    return;
  }
  // The payment does not wait for this video: its callback is empty, and OnRewardVideo(1) below
  // pays the multiplied gold right away.
  if (AdManager* ads = AdManager::Instance()) {
    (void)ads->ShowAdsReward([](int) {}, ad_placement::kVideoX3GoldEndGame, true);
  }
  OnRewardVideo(1);
}

eng::Routine UiWin::IEGoLobby(bool isShowInter) {
  // Leaves the reward on screen for half a second; rewardTaken_ is already set by then, so clicks
  // during the wait pay nothing more.
  co_await eng::WaitSeconds(kLobbyDelay);
  OnBackPressed();
  const GameFlowHooks& hooks = GameFlowHooks::Current();
  // The flag is true only for the plain collect, so the path through OnRewardVideo goes to the
  // lobby without this advert.
  if (isShowInter) hooks.ShowInterAdsEndGame(std::string(ad_placement::kEndGameWin));
  hooks.LoadLobby();
}

}  // namespace game
