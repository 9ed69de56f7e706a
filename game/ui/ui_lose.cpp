// The lose screen.
#include "ui/ui_lose.h"

#include "eng/core/log.h"
#include "eng/core/object.h"
#include "eng/routine/routine_system.h"
#include "eng/routine/wait.h"
#include "eng/ui/button.h"
#include "eng/ui/text.h"
#include "eng/ui/ui_image.h"
#include "eng/ui/ui_tweens.h"
#include "services/ad_manager.h"
#include "services/ad_placement.h"
#include "ui/game_flow_hooks.h"

namespace game {
namespace {

// Runs the lose screen, where Show starts two timelines: the retry label fades in after a delay,
// and the revive or next offer counts down. Retry closes the screen and loads the lobby through
// the flow hooks. The other button requests a rewarded video, whose result passes through
// OnReviveReward to the ReviveAfterReward routine. The fill of the countdown image doubles as the
// test for whether the offer is still open.
constexpr float kRetryFadeSeconds = 0.5f;
constexpr float kRetryAlpha = 0.8f;
constexpr float kReviveDelay = 0.2f;

}  // namespace

void UiLose::Awake() {
  if (btnRetry) {
    btnRetry->onClick.Add(this, [this] { OnClickBtnRetry(); });
  }
  if (btnSkipLevel) {
    btnSkipLevel->onClick.Add(this, [this] { OnClickBtnRevive(); });
  }
}

void UiLose::Show(bool isShown, bool isHideMain) {
  // Taken before the base call changes isShow, so that hiding an already hidden screen does not
  // erase a caption set for the next showing.
  const bool wasShown = isShow;
  UICanvas::Show(isShown, isHideMain);
  if (!isShow) {
    if (wasShown) deathCaption.clear();
    return;
  }
  if (eng::Text* cause = txtCause.Get()) cause->SetText(deathCaption);
  if (eng::Object* holder = objCause.Get()) holder->SetActive(!deathCaption.empty());
  // A countdown left from an earlier showing would otherwise complete during this one and hide the
  // skip button early.
  tween.Kill();
  rewarded_ = false;
  // Not pressable until the label's fade completes, 3 + 0.5 = 3.5 seconds after showing.
  if (btnRetry) btnRetry->SetInteractable(false);
  if (txtRetry) {
    eng::KillTweensOf(txtRetry.Get());
    txtRetry->SetColor(eng::Color(1, 1, 1, 0));
    // The callback holds a Ref, so it can check that the button still exists when the fade ends.
    eng::Ref<eng::Button> retry = btnRetry;
    eng::TweenFade(txtRetry.Get(), kRetryAlpha, kRetryFadeSeconds)
        .SetDelay(kRetryShowDelay)
        .OnComplete([retry] {
          if (retry) retry->SetInteractable(true);
        });
  }
  if (btnSkipLevel) btnSkipLevel->gameObject()->SetActive(true);
  if (txtSkipLevel) txtSkipLevel->SetText(GameFlowHooks::Current().IsRevivable() ? "REVIVE" : "NEXT");
  if (imgSkipLevelBg) {
    imgSkipLevelBg->SetFillAmount(0.0f);
    eng::Ref<eng::Button> skip = btnSkipLevel;
    // Linear easing makes the fill match elapsed time: 0.5 after 5 of the 10 seconds.
    tween = eng::TweenFillAmount(imgSkipLevelBg.Get(), 1.0f, kReviveCountdownSeconds)
                .SetEase(eng::Ease::Linear)
                .OnComplete([skip] {
                  if (skip) skip->gameObject()->SetActive(false);
                });
  }
}

void UiLose::OnClickBtnRetry() {
  OnBackPressed();
  const GameFlowHooks& hooks = GameFlowHooks::Current();
  hooks.ShowInterAdsEndGame(std::string(ad_placement::kEndGameLose));
  hooks.LoadLobby();
  hooks.PlaySoundButton();
}

void UiLose::OnClickBtnRevive() {
  // A full bar means the offer has run out, so a late click requests no video.
  if (imgSkipLevelBg && imgSkipLevelBg->FillAmount() >= 1.0f) return;
  const GameFlowHooks& hooks = GameFlowHooks::Current();
  const bool revivable = hooks.IsRevivable();
  const std::string suffix = hooks.PlacementRevive();
  const std::string placement =
      revivable ? ad_placement::VideoRevive(suffix) : ad_placement::VideoNext(suffix);
  if (AdManager* ads = AdManager::Instance()) {
    // The reward may arrive after this screen is gone, so the callback checks a Ref before using
    // it.
    eng::Ref<UiLose> self(this);
    (void)ads->ShowAdsRewardWithPopup(
        [self](int x) {
          if (self) self->OnReviveReward(x);
        },
        placement, true);
  } else {
    eng::Log::Warning("UiLose::OnClickBtnRevive: no advert facade");
  }
  hooks.PlaySoundButton();
}

void UiLose::OnReviveReward(int x) {
  // Only a positive result counts, and rewarded_ limits it to one per showing, so a repeated
  // callback cannot start a second revive or skip a second level.
  if (x <= 0 || rewarded_) return;
  rewarded_ = true;
  eng::StartRoutine(this, ReviveAfterReward());
}

eng::Routine UiLose::ReviveAfterReward() {
  co_await eng::WaitSeconds(kReviveDelay);
  OnBackPressed();
  // Decided now, not at the press: the clock may have run too low for a revive while the video played.
  const GameFlowHooks& hooks = GameFlowHooks::Current();
  if (hooks.IsRevivable()) {
    hooks.Revive();
  } else {
    hooks.IncreaseLevel();
    hooks.LoadLobby();
  }
}

}  // namespace game
