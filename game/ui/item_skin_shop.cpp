// The character shop's cells.
#include "ui/item_skin_shop.h"

#include <fmt/format.h>

#include "data/data_texture.h"
#include "data/data_texture_skin.h"
#include "data/player_data_manager.h"
#include "eng/core/log.h"
#include "eng/ui/text.h"
#include "eng/ui/ui_image.h"
#include "services/ad_manager.h"
#include "services/ad_placement.h"
#include "ui/game_flow_hooks.h"
#include "ui/shop_character.h"
#include "ui/ui_bind.h"

namespace game {

// Shows one shop item and carries out its buttons' actions. Init keeps the item in dataShop, which
// the click handlers read later, and chooses the buttons from what the player data store says is
// owned and equipped. Handlers that change the store then call Apply for the preview and Reload to
// have the shop lay out this kind of item again. Clicks are bound on the first Init only, since a
// cell can be filled repeatedly and must not bind twice.
void ItemSkinShop::SetUp() {
  if (setUp_) return;
  setUp_ = true;
  BindClick(btnView, this, &ItemSkinShop::OnClickBtnView);
  for (size_t i = 0; i < listBtnBehavior.size(); ++i) {
    // The array position travels as the click argument and is cast back to TypeButtonBehavior, so
    // the order of the array decides which action runs.
    BindClick(listBtnBehavior[i], this, &ItemSkinShop::OnClickBtnBehaviour, static_cast<int>(i));
  }
}

// Without a player data store the item counts as not owned, so the cell offers its unlock buttons.
bool ItemSkinShop::IsOwned() const {
  const PlayerDataManager* data = GameFlowHooks::Current().PlayerData();
  return data && data->GetUnlockSkin(typeEquipment, dataShop.idSkin);
}

bool ItemSkinShop::IsEquipped() const {
  const PlayerDataManager* data = GameFlowHooks::Current().PlayerData();
  return data && data->GetIdEquipSkin(typeEquipment) == dataShop.idSkin;
}

void ItemSkinShop::Init(const DataShop& data) {
  SetUp();
  dataShop = data;
  // A cell filled before may still show buttons for its former state, and the code below only
  // switches buttons on.
  for (const eng::Ref<eng::Button>& button : listBtnBehavior) SetButtonActive(button, false);
  if (txtCoin) txtCoin->SetText(std::to_string(data.numberCoinUnlock));
  const DataTexture& icons = GameFlowHooks::Current().IconCatalogue();
  if (icon) {
    // The wearable catalogue draws every item; the reward icons are the fallback.
    const PlayerDataManager* store = GameFlowHooks::Current().PlayerData();
    const eng::Sprite* worn = store && store->dataTextureSkin
                                  ? store->dataTextureSkin->GetIcon(typeEquipment, data.idSkin)
                                  : nullptr;
    icon->SetSprite(worn ? *worn : icons.GetIconReward(typeEquipment, data.idSkin));
    icon->SetPreserveAspect(true);
  }
  // The plain background is set first; only the equipped case replaces it.
  if (ImgBg) ImgBg->SetSprite(icons.GetBackgroundIcon(false));
  auto show = [this](TypeButtonBehavior which) {
    SetButtonActive(listBtnBehavior[static_cast<size_t>(which)], true);
  };
  if (IsOwned()) {
    if (IsEquipped()) {
      show(TypeButtonBehavior::REMOVE);
      if (ImgBg) ImgBg->SetSprite(icons.GetBackgroundIcon(true));
    } else {
      show(TypeButtonBehavior::USE);
    }
    return;
  }
  // The flags are tested independently, so an item with both COIN and VIDEO shows both buttons.
  if (HasUnlockFlag(data.typeUnlock, TypeUnlockSkin::SPIN)) show(TypeButtonBehavior::SPIN);
  if (HasUnlockFlag(data.typeUnlock, TypeUnlockSkin::COIN)) show(TypeButtonBehavior::UNLOCK_BY_COIN);
  if (HasUnlockFlag(data.typeUnlock, TypeUnlockSkin::VIDEO)) {
    show(TypeButtonBehavior::UNLOCK_BY_VIDEO);
    const PlayerDataManager* store = GameFlowHooks::Current().PlayerData();
    const int watched = store ? store->GetNumberWatchVideoSkin(typeEquipment, data.idSkin) : 0;
    // With 1 of 3 videos watched this reads "1/3"; without a store the count starts at 0.
    if (txtVideo) txtVideo->SetText(fmt::format("{}/{}", watched, data.numberVideoUnlock));
  }
}

void ItemSkinShop::OnClickBtnView() {
  GameFlowHooks::Current().PlaySoundButton();
  Apply(true);
}

void ItemSkinShop::Apply(bool isApply) {
  // An id of -1 means no item, the same value the REMOVE button stores as the equipped id.
  if (ShopCharacter* shop = shopCharacter.Get()) shop->Preview(typeEquipment, isApply ? dataShop.idSkin : -1);
}

void ItemSkinShop::Reload() {
  if (ShopCharacter* shop = shopCharacter.Get()) shop->ReloadLayout(typeEquipment);
}

void ItemSkinShop::OnClickBtnBehaviour(int index) {
  const GameFlowHooks& hooks = GameFlowHooks::Current();
  hooks.PlaySoundButton();
  PlayerDataManager* data = hooks.PlayerData();
  ShopCharacter* shop = shopCharacter.Get();
  switch (static_cast<TypeButtonBehavior>(index)) {
    case TypeButtonBehavior::SPIN:
      if (shop) shop->OpenLuckyWheel();
      break;
    case TypeButtonBehavior::UNLOCK_BY_COIN: {
      const int gold = data ? data->GetGold() : 0;
      // Having exactly the price is enough: 500 coins buy an item that costs 500. A missing store
      // ends in the same refusal as too little gold.
      if (!data || gold < dataShop.numberCoinUnlock) {
        if (shop) shop->NotifyNotEnoughGold(gameObject());
        return;
      }
      data->SetUnlockSkin(typeEquipment, dataShop.idSkin);
      // The price is paid by adding a negative amount, tagged with the kind of item bought.
      hooks.AddGold(-dataShop.numberCoinUnlock, "shop_skin_" + std::string(TypeEquipmentName(typeEquipment)));
      Apply(true);
      Reload();
      break;
    }
    case TypeButtonBehavior::UNLOCK_BY_VIDEO:
      if (AdManager* ads = AdManager::Instance()) {
        // The advert ends later, when the shop may have been closed and this cell destroyed, so
        // the callback holds a Ref and tests it.
        eng::Ref<ItemSkinShop> self(this);
        (void)ads->ShowAdsRewardWithPopup(
            [self](int x) {
              if (self) self->OnRewardedVideo(x);
            },
            ad_placement::VideoShop(typeEquipment), true);
      } else {
        eng::Log::Warning("ItemSkinShop::OnClickBtnBehaviour: no advert facade");
      }
      break;
    case TypeButtonBehavior::REMOVE:
      if (data) data->SetIdEquipSkin(typeEquipment, -1);
      // Clears the item from the preview as well, since the stored change alone does not touch it.
      Apply(false);
      Reload();
      break;
    case TypeButtonBehavior::USE:
      if (data) data->SetIdEquipSkin(typeEquipment, dataShop.idSkin);
      OnClickBtnView();
      Reload();
      break;
    default:
      eng::Log::Warning("ItemSkinShop::OnClickBtnBehaviour: no button {}", index);
      break;
  }
}

void ItemSkinShop::OnRewardedVideo(int /*x*/) {
  PlayerDataManager* data = GameFlowHooks::Current().PlayerData();
  if (!data) return;
  // The video just finished is counted in. With 2 stored and 3 needed, watched becomes 3 and the
  // item unlocks; with 1 stored, only the new count of 2 is saved.
  const int watched = data->GetNumberWatchVideoSkin(typeEquipment, dataShop.idSkin) + 1;
  if (watched >= dataShop.numberVideoUnlock) data->SetUnlockSkin(typeEquipment, dataShop.idSkin);
  data->SetNumberWatchVideoSkin(typeEquipment, dataShop.idSkin, watched);
  Apply(true);
  Reload();
}

}  // namespace game
