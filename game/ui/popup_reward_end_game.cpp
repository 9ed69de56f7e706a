// The item reward popup.
#include "ui/popup_reward_end_game.h"

#include <fmt/format.h>

#include <algorithm>

#include "data/data_texture.h"
#include "data/player_data_manager.h"
#include "eng/core/log.h"
#include "eng/core/object.h"
#include "eng/tween/transform_tweens.h"
#include "eng/ui/button.h"
#include "eng/ui/rect_transform.h"
#include "eng/ui/text.h"
#include "eng/ui/ui_image.h"
#include "flow/remote_config.h"
#include "flow/remote_config_keys.h"
#include "services/ad_manager.h"
#include "services/ad_placement.h"
#include "ui/game_flow_hooks.h"
#include "ui/ui_bind.h"

namespace game {
namespace {

// Shows one item reward and settles it. Init stores the reward and its type, picks the icon, coin
// text and buttons, and starts the pop-in that ends in ActiveReward. The video button grants
// through the callback OnRewardedVideo, while close and claim share a handler that grants nothing
// itself. The later callbacks read _reward and type_, so Init has to run before a button is
// pressed.
constexpr float kAppearSeconds = 0.3f;

}  // namespace

// Falls back to DataTexture::None(), so callers can use the result without a null check.
const DataTexture& PopupRewardEndGame::Icons() const {
  return dataTexture ? *dataTexture : DataTexture::None();
}

void PopupRewardEndGame::Awake() {
  if (btnVideo) {
    btnVideo->onClick.Add(this, [this] { OnClickBtnVideo(); });
  }
  for (const eng::Ref<eng::Button>* button : {&btnClose, &btnClaim}) {
    if (!*button) continue;
    (*button)->onClick.Add(this, [this] { OnClickBtnClose(); });
  }
}

void PopupRewardEndGame::Init(const RewardEndGame& reward, TypeDialogReward type) {
  _reward = reward;
  type_ = type;
  if (objParentRewards) objParentRewards->SetActive(false);
  if (txtCoinReplace) txtCoinReplace->gameObject()->SetActive(false);

  const PlayerDataManager* data = GameFlowHooks::Current().PlayerData();
  // Without a data store the item counts as not owned and keeps its own icon.
  const bool owned = data && data->GetUnlockSkin(reward.Type, reward.Id);
  if (imgIcon) {
    imgIcon->SetSprite(owned ? Icons().IconCoin : Icons().GetIconReward(reward.Type, reward.Id));
    imgIcon->SetPreserveAspect(true);
    imgIcon->SetNativeSize();
    // Icons are drawn at several resolutions: scale the native size to the popup's icon box.
    if (eng::RectTransform* rect = imgIcon->GetRectTransform()) {
      const eng::Vec2 size = rect->SizeDelta();
      const float longest = std::max(size.x, size.y);
      // Both sides get the same factor, which keeps the proportions: a 512 x 256 icon with
      // iconSize 360 becomes 360 x 180. The check above avoids dividing by zero when the size is
      // empty.
      if (longest > 0.0f) rect->SetSizeDelta(size * (iconSize / longest));
    }
  }
  if (owned && txtCoinReplace) {
    txtCoinReplace->SetText(fmt::format("+{}", reward.NumberCoinReplace));
    txtCoinReplace->gameObject()->SetActive(true);
  }
  const bool endGame = type == TypeDialogReward::END_GAME;
  SetButtonActive(btnClaim, !endGame);
  SetButtonActive(btnVideo, endGame);
  SetButtonActive(btnClose, endGame);
  if (!endGame && txtCoinReplace) txtCoinReplace->gameObject()->SetActive(false);
  PlayAppearance();
}

void PopupRewardEndGame::PlayAppearance() {
  // With no panel there is no tween whose end could start the celebration, so it starts at once.
  if (!objPanel) {
    ActiveReward();
    return;
  }
  // A repeated Init restarts the pop-in from half size instead of leaving two scale tweens on one
  // panel.
  eng::KillTweensOf(objPanel.Get());
  objPanel->SetLocalScale(eng::Vec3(0.5f));
  eng::Ref<PopupRewardEndGame> self(this);
  eng::TweenScale(objPanel.Get(), 1.0f, kAppearSeconds).SetEase(eng::Ease::OutBack).OnComplete([self] {
    // The popup can be closed or destroyed during the 0.3 s, and then neither the celebration nor
    // its sound may start.
    if (self && self->IsShow()) self->ActiveReward();
  });
}

void PopupRewardEndGame::OnClickBtnVideo() {
  if (AdManager* ads = AdManager::Instance()) {
    // The advert's answer can come long after this call, so the callback holds a handle it can
    // test rather than a bare pointer.
    eng::Ref<PopupRewardEndGame> self(this);
    (void)ads->ShowAdsRewardWithPopup(
        [self](int x) {
          if (self) self->OnRewardedVideo(x);
        },
        ad_placement::kVideoRewardEndGame, true);
  } else {
    eng::Log::Warning("PopupRewardEndGame::OnClickBtnVideo: no advert facade");
  }
  GameFlowHooks::Current().PlaySoundButton();
}

void PopupRewardEndGame::OnRewardedVideo(int x) {
  if (x <= 0 && !IsShow()) return;
  const GameFlowHooks& hooks = GameFlowHooks::Current();
  PlayerDataManager* data = hooks.PlayerData();
  // Ownership is asked again here, not remembered from Init, so an item unlocked in the meantime
  // pays out its coins.
  if (data && data->GetUnlockSkin(_reward.Type, _reward.Id)) {
    hooks.AddGold(_reward.NumberCoinReplace, "video_reward_end_game");
  } else if (data) {
    data->SetUnlockSkin(_reward.Type, _reward.Id);
    data->SetIdEquipSkin(_reward.Type, _reward.Id);
  }
  SetupNextReward();
  OnBackPressed();
}

void PopupRewardEndGame::OnClickBtnClose() {
  // Only the track's own prize moves the track: claiming a gift or a wheel prize leaves it alone.
  if (type_ == TypeDialogReward::END_GAME &&
      TamberRemoteConfig::GetBoolConfig(remote_key::kNextRewardEndGameUserLoseIt,
                                        remote_default::kNextRewardEndGameUserLoseIt)) {
    // With the remote flag off, closing leaves both the progress and the track's entry as they
    // were.
    SetupNextReward();
  }
  OnBackPressed();
  GameFlowHooks::Current().PlaySoundButton();
}

void PopupRewardEndGame::SetupNextReward() {
  PlayerDataManager* data = GameFlowHooks::Current().PlayerData();
  if (!data) return;
  data->SetProcessReceiveRewardEndGame(0);
  data->AdvanceRewardEndGame();
}

void PopupRewardEndGame::ActiveReward() {
  if (objParentRewards) objParentRewards->SetActive(true);
  GameFlowHooks::Current().PlaySoundReward();
}

}  // namespace game
