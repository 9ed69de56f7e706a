// The top bar's coin counter and key bar.
#include "ui/ui_top.h"

#include "data/player_data_manager.h"
#include "eng/core/object.h"
#include "eng/tween/transform_tweens.h"
#include "eng/tween/tween_sequence.h"
#include "eng/tween/value_tweens.h"
#include "eng/ui/button.h"
#include "eng/ui/rect_transform.h"
#include "eng/ui/text.h"
#include "eng/ui/ui_tweens.h"
#include "ui/game_flow_hooks.h"
#include "ui/key_slots.h"

namespace game {

// Keeps the coin counter and the key bar in step with the player data. Start subscribes to the
// store's event and shows the present totals without animation; later events reach
// UpdateUIHaveAnim, which drops the key bar for a key and otherwise counts the coins. tmpCoin
// holds the number on display and is where the next count begins.
void UiTop::Start() {
  if (btnSetting) btnSetting->onClick.Add([] {});
  PlayerDataManager* data = GameFlowHooks::Current().PlayerData();
  data_ = data;
  if (data) {
    listener_ = data->actionUITop.Add(this, [this](TypeItem type) { UpdateUIHaveAnim(type); });
  }
  tmpCoin = CurrentGold();
  WriteCoin(tmpCoin);
  UpdateLayoutKey(false);
}

void UiTop::OnDestroy() {
  // Unsubscribes from the store that Start subscribed to, not from whichever one the hooks return
  // now; an id of 0 means there was no subscription.
  if (data_ && listener_ != 0) data_->actionUITop.Remove(listener_);
  listener_ = 0;
  // The kept tween's callbacks use this object, so it must not outlive it.
  tweenCoin.Kill();
}

int UiTop::CurrentGold() const {
  const PlayerDataManager* data = GameFlowHooks::Current().PlayerData();
  return data ? data->GetGold() : 0;
}

void UiTop::WriteCoin(int coin) {
  if (txtGold) txtGold->SetText(std::to_string(coin));
}

void UiTop::UpdateUiGold(TypeItem type) {
  if (type == TypeItem::Coin) WriteCoin(CurrentGold());
}

void UiTop::UpdateUIHaveAnim(TypeItem type) {
  // Key is the one type singled out; other types take the coin path.
  if (type == TypeItem::Key) {
    UpdateLayoutKey(true);
    return;
  }
  SetTextCoin(CurrentGold());
  PlayAnimationScale(transCoin.Get());
}

void UiTop::UpdateLayoutKey(bool isAni) {
  const PlayerDataManager* data = GameFlowHooks::Current().PlayerData();
  LayoutKeySlots(listImgKeys, data ? data->GetKey() : 0, dataTexture);
  if (!isAni || !objKey) return;
  eng::RectTransform* bar = objKey.Get();
  // A second key can arrive while the bar is still moving, and the old slide would compete for the
  // same y.
  eng::KillTweensOf(bar);
  eng::TweenAnchorPosY(bar, kKeyBarShownY, 1.0f).OnComplete([ref = objKey] {
    if (ref) eng::TweenAnchorPosY(ref.Get(), kKeyBarHiddenY, 1.0f).SetDelay(1.0f);
  });
}

void UiTop::SetTextCoin(int coin) {
  // The tween is built once and kept after it finishes, so later calls only re-aim it. If a count
  // from 100 to 150 shows 130 when the total becomes 180, it restarts from 130 towards 180.
  if (!tweenCoin.IsActive()) {
    tweenCoin = eng::TweenInt([this] { return tmpCoin; },
                              [this](int value) {
                                tmpCoin = value;
                                WriteCoin(value);
                              },
                              coin, kCoinCountSeconds, this)
                    .SetAutoKill(false)
                    .OnComplete([this] {
                      // The gold is read again at the end, so the final number matches the store
                      // even if it changed during the count.
                      tmpCoin = CurrentGold();
                      WriteCoin(tmpCoin);
                    });
  }
  tweenCoin.ChangeValues(tmpCoin, coin, kCoinCountSeconds).Restart();
}

void UiTop::PlayAnimationScale(eng::Transform* t) {
  if (!t) return;
  eng::KillTweensOf(t);
  // SetTarget ties the sequence to t, which lets the KillTweensOf above find it when the next
  // punch comes early.
  eng::Sequence().Append(eng::TweenScale(t, 1.4f, 0.1f)).Append(eng::TweenScale(t, 1.0f, 0.05f)).SetTarget(t);
}

}  // namespace game
