// LobbyVisitor: the lobby errands, one after the other, each through the buttons a player would tap.
#include "autoplay/lobby_visitor.h"

#include <algorithm>

#include "autoplay/autoplay_input.h"
#include "data/data_shop_skin.h"
#include "data/date_time.h"
#include "data/player_data_manager.h"
#include "eng/core/object.h"
#include "eng/core/time.h"
#include "eng/ui/button.h"
#include "flow/game_manager.h"
#include "ui/game_flow_hooks.h"
#include "ui/item_chest.h"
#include "ui/item_skin_shop.h"
#include "ui/lucky_wheel.h"
#include "ui/popup_chest_key.h"
#include "ui/shop_character.h"
#include "ui/shop_tab.h"
#include "ui/tab_top_shop_character.h"
#include "ui/ui_controller.h"
#include "ui/ui_main_lobby.h"
#include "ui/ui_upgrade.h"
#include "ui/ui_upgrade_item.h"

namespace game::autoplay {
namespace {

// Walks through the lobby errands as a small state machine: Step runs the current errand, and Next
// moves on when that errand reports it is over. Within an errand, stage_ remembers how far it got,
// and it normally advances only when TapButton reports success or a screen shows the expected
// change. Results are counted from the game's own state after the tap, not from the tap itself.
// The best_, bestTab_ and bestPrice_ fields are shared scratch space whose meaning depends on the
// errand. SpendChestKeys stands apart from the errands but shares their chest counting.
PlayerDataManager* Data() {
  return GameFlowHooks::Current().PlayerData();
}

int Gold() {
  const PlayerDataManager* data = Data();
  return data ? data->GetGold() : 0;
}

// False for an unset reference, and also when the button itself is on but a parent is hidden.
bool Shown(const eng::Ref<eng::Button>& button) {
  return button && button->GetObject()->ActiveInHierarchy();
}

/// The cheapest unowned item of the shop that coins buy and the gold covers, or -1.
int CheapestAffordableOffer() {
  const PlayerDataManager* data = Data();
  if (!data) return -1;
  // Holds a price, not an item: with 500 gold and offers at 300, 450 and 600, the result is 300.
  // StepShop finds the actual cell later.
  int best = -1;
  for (TypeEquipment kind :
       {TypeEquipment::Mask, TypeEquipment::Hat, TypeEquipment::Skin, TypeEquipment::Pet}) {
    for (const DataShop& offer : GameFlowHooks::Current().ShopCatalogue().GetDataShop(kind)) {
      if (!HasUnlockFlag(offer.typeUnlock, TypeUnlockSkin::COIN) || data->GetUnlockSkin(kind, offer.idSkin))
        continue;
      if (offer.numberCoinUnlock <= data->GetGold() && (best < 0 || offer.numberCoinUnlock < best))
        best = offer.numberCoinUnlock;
    }
  }
  return best;
}

bool UpgradeAffordable() {
  const GameManager* gm = GameManager::Instance();
  const int initial = gm ? gm->CoinInitial() : 50;
  const int step = gm ? gm->CoinIncrease() : 50;
  for (Stats::Type type : {Stats::Type::Speed, Stats::Type::Money}) {
    // The price grows by one step per level owned: with 50 and 50, level 3 costs 50 + 50 * 3 =
    // 200.
    if (initial + step * GameManager::Stats().GetUpgradeLevel(type) <= Gold()) return true;
  }
  return false;
}

int OpenChests(const PopupChestKey& popup) {
  return static_cast<int>(
      std::count_if(popup.listChest.begin(), popup.listChest.end(),
                    [](const eng::Ref<ItemChest>& chest) { return chest && chest->IsOpen(); }));
}

bool FreeSpinDue() {
  const PlayerDataManager* data = Data();
  if (!data) return false;
  if (data->GetFreeSpin()) return true;
  // When SecondsSince gives no value, the full interval stands in for it, so the spin counts as
  // due.
  return SecondsSince(data->GetTimeLoginSpinFreeWheel()).value_or(kFreeSpinIntervalSeconds) >=
         kFreeSpinIntervalSeconds;
}

}  // namespace

// Only the visit and errand progress restart here; counts_ goes on adding up over the whole run.
void LobbyVisitor::Begin() {
  ++visits_;
  visitStart_ = eng::Time::UnscaledTime();
  errand_ = Errand::Chest;
  stage_ = 0;
  errandStart_ = visitStart_;
}

void LobbyVisitor::Next() {
  // Relies on the order of the Errand enumerators, with Done last; Done stays where it is instead
  // of running past the end.
  errand_ = errand_ == Errand::Done ? Errand::Done : static_cast<Errand>(static_cast<int>(errand_) + 1);
  stage_ = 0;
  videos_ = 0;
  best_ = bestTab_ = -1;
  errandStart_ = eng::Time::UnscaledTime();
}

double LobbyVisitor::SinceErrand() const {
  return eng::Time::UnscaledTime() - errandStart_;
}

bool LobbyVisitor::Step(AutoplayInput& input) {
  UiController* ui = UiController::Instance();
  if (!ui || errand_ == Errand::Done) return true;
  // Checked before the errand runs, so the visit ends here even if the errand would go on waiting.
  if (eng::Time::UnscaledTime() - visitStart_ > kVisitLimit) {
    errand_ = Errand::Done;
    return true;
  }
  bool done = true;
  switch (errand_) {
    case Errand::Chest:
      done = StepChest(*ui, input);
      break;
    case Errand::Gift:
      done = StepGift(*ui, input);
      break;
    case Errand::Wheel:
      done = StepWheel(*ui, input);
      break;
    case Errand::Shop:
      // The first visit has number 1, so it goes to upgrades, the second to the shop. A skipped
      // errand reports itself over at once.
      done = visits_ % 2 == 0 ? StepShop(*ui, input) : true;
      break;
    case Errand::Upgrade:
      done = visits_ % 2 == 1 ? StepUpgrade(*ui, input) : true;
      break;
    case Errand::Done:
      break;
  }
  if (done) Next();
  return errand_ == Errand::Done;
}

// [SECTION] Errands: each returns true when it is over.

void LobbyVisitor::CountOpenedChests(const PopupChestKey& popup) {
  // Chests are counted once they are seen open, not when their tap is sent.
  const int open = OpenChests(popup);
  // Only rises are added: going from 2 open to 4 adds 2. A fall merely moves the baseline down, so
  // a fresh set of chests is counted from its start.
  if (open > chestsSeenOpen_) counts_.chests += open - chestsSeenOpen_;
  chestsSeenOpen_ = open;
}

bool LobbyVisitor::TapAClosedChest(const PopupChestKey& popup, AutoplayInput& input) {
  const PlayerDataManager* data = Data();
  if (!data || data->GetKey() <= 0) return false;
  for (const eng::Ref<ItemChest>& chest : popup.listChest) {
    // The result is true even if the tap was not taken, because a chest and a key are still there
    // and the caller should try again rather than leave.
    if (chest && !chest->IsOpen()) return input.TapButton(chest->btnChest.Get()) || true;
  }
  return false;
}

bool LobbyVisitor::StepChest(UiController& ui, AutoplayInput& input) {
  auto* popup = static_cast<PopupChestKey*>(ui.popupChestKey.Get());
  // At stage 0 the popup may still be on its way, so half a second is allowed. At stage 1 it has
  // been seen, so hidden means closed and the errand is over.
  if (!popup || !popup->IsShow()) {
    // The popup comes with the lobby when three keys are held; give it a moment to open.
    return stage_ == 0 ? SinceErrand() > 0.5 : true;
  }
  // Takes the baseline on first sight, so chests that were already open are not counted.
  if (stage_ == 0) chestsSeenOpen_ = OpenChests(*popup);
  stage_ = 1;
  CountOpenedChests(*popup);
  // The overall limit is 9 + 2 * 12 = 33 seconds. It still returns false, since the errand ends
  // only when the popup is seen closed.
  if (SinceErrand() > kErrandLimit + 2 * kVideoLimit) return input.TapButton(popup->btnClose.Get()), false;
  if (TapAClosedChest(*popup, input)) return false;
  if (Shown(popup->btnDone)) return input.TapButton(popup->btnDone.Get()), false;
  if (Shown(popup->btnVideo) && videos_ < 2) {
    if (input.TapButton(popup->btnVideo.Get())) ++videos_;
    return false;
  }
  // A video that is playing (or failed) leaves no keys for a while; then leave.
  const PlayerDataManager* data = Data();
  // Each video tapped extends the wait: 9 seconds with none, 21 with one, 33 with two.
  if ((!data || data->GetKey() <= 0) && SinceErrand() > kErrandLimit + kVideoLimit * videos_)
    input.TapButton(popup->btnClose.Get());
  return false;
}

// Every path returns true, so the caller keeps calling while the popup is up. Opened chests are
// counted before the choice to leave, and clearing chestPopupSeen_ makes the next call take a new
// baseline.
bool LobbyVisitor::SpendChestKeys(PopupChestKey& popup, AutoplayInput& input) {
  if (!chestPopupSeen_) chestsSeenOpen_ = OpenChests(popup);
  chestPopupSeen_ = true;
  CountOpenedChests(popup);
  if (TapAClosedChest(popup, input)) return true;
  chestPopupSeen_ = false;
  // No key left: leaving gives nothing up. DONE once the grand prize is out, else the close button.
  if (Shown(popup.btnDone)) return input.TapButton(popup.btnDone.Get()) || true;
  return input.TapButton(popup.btnClose.Get()) || true;
}

bool LobbyVisitor::StepGift(UiController& ui, AutoplayInput& input) {
  UiMainLobby* lobby = ui.uiMainLobby.Get();
  if (!lobby) return true;
  if (stage_ == 0) {
    if (!Shown(lobby->btnGift)) return true;
    if (input.TapButton(lobby->btnGift.Get())) stage_ = 1;
    return SinceErrand() > kErrandLimit;
  }
  // The gift button goes once the video paid the gift.
  if (!Shown(lobby->btnGift)) {
    ++counts_.gifts;
    return true;
  }
  // Gives up after 9 + 12 = 21 seconds without counting a gift if the button never goes away.
  return SinceErrand() > kErrandLimit + kVideoLimit;
}

bool LobbyVisitor::StepWheel(UiController& ui, AutoplayInput& input) {
  auto* wheel = static_cast<LuckyWheel*>(ui.luckeyWheel.Get());
  UiMainLobby* lobby = ui.uiMainLobby.Get();
  if (!wheel || !lobby) return true;
  const bool late = SinceErrand() > kErrandLimit;
  // Stage 0 opens the wheel, 1 spins, 2 waits for it to stop and 3 closes it.
  switch (stage_) {
    case 0:
      if (!FreeSpinDue()) return true;
      if (input.TapButton(lobby->btnLuckySpin.Get())) stage_ = 1;
      return late;
    case 1:
      if (!wheel->IsShow()) return late;
      if (input.TapButton(wheel->btnFreeSpin.Get())) {
        stage_ = 2;
      } else if (late) {
        stage_ = 3;
      }
      return false;
    case 2:
      // Counted once the wheel has stopped on its slot with the free spin used, not at the tap.
      if (wheel->IsSpinning()) return false;
      if (!FreeSpinDue()) ++counts_.spins;
      stage_ = 3;
      return false;
    default:
      if (!wheel->IsShow()) return true;
      input.TapButton(wheel->btnClose.Get());
      return SinceErrand() > 2 * kErrandLimit;
  }
}

bool LobbyVisitor::StepShop(UiController& ui, AutoplayInput& input) {
  auto* shop = static_cast<ShopCharacter*>(ui.shopCharater.Get());
  UiMainLobby* lobby = ui.uiMainLobby.Get();
  if (!shop || !lobby) return true;
  const bool late = SinceErrand() > kErrandLimit;
  // The stages depend on the number of tabs. With four, 0 opens the shop, 1 to 4 look through the
  // tabs, 5 buys, 6 checks the purchase and 7 closes.
  const int tabs = static_cast<int>(shop->listTabsTop.size());
  if (stage_ == 0) {
    bestPrice_ = CheapestAffordableOffer();
    if (bestPrice_ < 0) return true;
    if (input.TapButton(lobby->btnSkin.Get())) stage_ = 1;
    return late;
  }
  // Before the purchase tap a hidden shop is waited for until the errand is late; after it, hidden
  // means closed and done.
  if (!shop->IsShow()) return stage_ > tabs + 1 || late;
  if (late) {
    input.TapButton(shop->btnClose.Get());
    return false;
  }
  if (stage_ <= tabs) {
    // Look through the first page of tab stage_ - 1 for the cheapest coin button the gold covers.
    const int tab = stage_ - 1;
    if (shop->CurrentTab() != tab) {
      input.TapButton(shop->listTabsTop[static_cast<size_t>(tab)]->btnTab.Get());
      return false;
    }
    const ShopTab* content = shop->listContents[static_cast<size_t>(tab)].Get();
    const size_t firstPage = std::min(content->itemSkins.size(), static_cast<size_t>(content->pageSize));
    for (size_t i = 0; i < firstPage; ++i) {
      ItemSkinShop* cell = content->itemSkins[i].Get();
      const eng::Ref<eng::Button>& coin =
          cell->listBtnBehavior[static_cast<size_t>(TypeButtonBehavior::UNLOCK_BY_COIN)];
      const int price = cell->dataShop.numberCoinUnlock;
      // While best_ is -1 the first affordable cell is taken whatever the catalogue price found
      // earlier. After that only a lower price replaces it, so equal prices keep the earlier cell.
      if (!Shown(coin) || price > Gold() || (best_ >= 0 && price >= bestPrice_)) continue;
      best_ = static_cast<int>(i);
      bestTab_ = tab;
      bestPrice_ = price;
    }
    ++stage_;
    return false;
  }
  // With nothing found, best_ is still -1 and control drops through to the close button.
  if (stage_ == tabs + 1 && best_ >= 0) {
    if (shop->CurrentTab() != bestTab_) {
      input.TapButton(shop->listTabsTop[static_cast<size_t>(bestTab_)]->btnTab.Get());
      return false;
    }
    ItemSkinShop* cell =
        shop->listContents[static_cast<size_t>(bestTab_)]->itemSkins[static_cast<size_t>(best_)].Get();
    if (input.TapButton(cell->listBtnBehavior[static_cast<size_t>(TypeButtonBehavior::UNLOCK_BY_COIN)].Get()))
      stage_ = tabs + 2;
    return false;
  }
  if (stage_ == tabs + 2) {
    ItemSkinShop* cell =
        shop->listContents[static_cast<size_t>(bestTab_)]->itemSkins[static_cast<size_t>(best_)].Get();
    // Ownership is read on a later pass than the tap, so a purchase that did not go through is not
    // counted.
    if (cell->IsOwned()) ++counts_.purchases;
    stage_ = tabs + 3;
  }
  input.TapButton(shop->btnClose.Get());
  return false;
}

bool LobbyVisitor::StepUpgrade(UiController& ui, AutoplayInput& input) {
  UIUpgrade* panel = ui.uiUpgrade.Get();
  UiMainLobby* lobby = ui.uiMainLobby.Get();
  if (!panel || !lobby) return true;
  const bool late = SinceErrand() > kErrandLimit;
  switch (stage_) {
    case 0:
      if (!UpgradeAffordable()) return true;
      if (input.TapButton(lobby->btnUpgrade.Get())) stage_ = 1;
      return late;
    case 1: {
      if (!panel->IsShow()) return late;
      UIUpgradeItem* cheapest = nullptr;
      for (const eng::Ref<UIUpgradeItem>& item : panel->items) {
        if (item && Shown(item->btnAction) && (!cheapest || item->currentPrice < cheapest->currentPrice))
          cheapest = item.Get();
      }
      if (!cheapest) {
        stage_ = 2;
        return false;
      }
      // The level is read before the tap, so that stage 3 can tell whether it rose.
      const int level = GameManager::Stats().GetUpgradeLevel(cheapest->statsType);
      if (input.TapButton(cheapest->btnAction.Get())) {
        // Here best_ carries the stat's type and bestPrice_ its old level, not a cell and a price
        // as in the shop.
        best_ = static_cast<int>(cheapest->statsType);
        bestPrice_ = level;
        stage_ = 3;
      } else if (late) {
        stage_ = 2;
      }
      return false;
    }
    // The order is 1, 3, 2: stage 3 checks the result once, then stage 2 falls to the default
    // case, which closes the panel.
    case 3:
      if (GameManager::Stats().GetUpgradeLevel(static_cast<Stats::Type>(best_)) > bestPrice_)
        ++counts_.upgrades;
      stage_ = 2;
      return false;
    default:
      if (!panel->IsShow()) return true;
      input.TapButton(panel->btnClose.Get());
      return SinceErrand() > 2 * kErrandLimit;
  }
}

}  // namespace game::autoplay
