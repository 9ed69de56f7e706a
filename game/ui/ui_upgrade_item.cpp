// The upgrade panel's items.
#include "ui/ui_upgrade_item.h"

#include <fmt/format.h>

#include "data/player_data_manager.h"
#include "eng/core/log.h"
#include "eng/core/object.h"
#include "eng/core/transform.h"
#include "eng/tween/transform_tweens.h"
#include "eng/ui/text.h"
#include "flow/game_manager.h"
#include "services/ad_manager.h"
#include "services/ad_placement.h"
#include "ui/game_flow_hooks.h"
#include "ui/ui_bind.h"
#include "ui/ui_upgrade.h"

namespace game {
namespace {

// Handles one stat of the upgrade panel: the price follows from the stat's level, and the gold
// decides whether the coin or the video button shows. Both buttons lead to Upgrade, which raises
// the stat and then refreshes the whole panel, or just this item when no panel is linked. Without
// a player data store the gold counts as 0.
int Gold() {
  const PlayerDataManager* data = GameFlowHooks::Current().PlayerData();
  return data ? data->GetGold() : 0;
}

}  // namespace

void UIUpgradeItem::Start() {
  if (const GameManager* gm = GameManager::Instance()) {
    coinInitial = gm->CoinInitial();
    coinIncrease = gm->CoinIncrease();
    videoLevel = gm->VideoLevel();
  }
  BindClick(btnAction, this, &UIUpgradeItem::UpgradeByGold);
  BindClick(btnWatchVideo, this, &UIUpgradeItem::WatchVideo);
  isInit = true;
  Init();
}

void UIUpgradeItem::OnEnable() {
  // Enabling can come before Start, when the price figures are not yet loaded; Start makes the
  // first Init call itself.
  if (isInit) Init();
}

void UIUpgradeItem::Init() {
  const int level = GameManager::Stats().GetUpgradeLevel(statsType);
  if (txtLevel) txtLevel->SetText(fmt::format("Lvl {}", level + 1));
  // With the default 50 and 50, level 0 costs 50 and level 3 costs 50 + 3 * 50 = 200, under the
  // label "Lvl 4".
  currentPrice = coinInitial + level * coinIncrease;
  if (txtPrice) txtPrice->SetText(std::to_string(currentPrice));
  const bool buy = CanBuy();
  SetButtonActive(btnAction, buy);
  SetButtonActive(btnWatchVideo, !buy);
}

bool UIUpgradeItem::CanBuy() const {
  return Gold() >= currentPrice;
}

void UIUpgradeItem::UpgradeByGold() {
  const GameFlowHooks& hooks = GameFlowHooks::Current();
  hooks.PlaySoundButton();
  // Checked again at the click because the gold can have changed since Init chose the button.
  if (!CanBuy()) return;
  // The price is taken before Upgrade, which recomputes currentPrice for the next level. With 120
  // gold at level 0 and the default figures, 50 is paid, 70 remain, the next price is 100 and the
  // video button appears.
  hooks.AddGold(-currentPrice, ad_placement::VideoRewardUpgrade(statsType));
  hooks.PlayRewardClick();
  Upgrade();
}

void UIUpgradeItem::WatchVideo() {
  const GameFlowHooks& hooks = GameFlowHooks::Current();
  hooks.PlaySoundButton();
  hooks.PlayRewardClick();
  AdManager* ads = AdManager::Instance();
  if (!ads) {
    eng::Log::Warning("UIUpgradeItem::WatchVideo: no advert facade");
    return;
  }
  eng::Ref<UIUpgradeItem> self(this);
  (void)ads->ShowAdsRewardWithPopup(
      [self](int x) {
        // A reward that comes after the panel was closed does not upgrade.
        if (x > 0 && self && self->GetObject()->ActiveInHierarchy()) self->Upgrade();
      },
      ad_placement::VideoRewardUpgrade(statsType), true);
}

void UIUpgradeItem::Upgrade() {
  GameManager::Stats().Upgrade(statsType);
  if (eng::Transform* fx = upgradeFX.Get()) {
    eng::KillTweensOf(fx);
    // A punch cut short leaves the icon at an odd scale, so it is put back to 1 before the next
    // one starts.
    fx->SetLocalScale(eng::Vec3(1.0f));
    eng::TweenPunchScale(fx, eng::Vec3(0.35f), 0.4f);
  }
  if (UIUpgrade* panel = UIUpgrade_.Get()) {
    panel->InitAll();
  } else {
    Init();
  }
}

}  // namespace game
