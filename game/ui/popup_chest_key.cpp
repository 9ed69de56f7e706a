// The chest-key popup.
#include "ui/popup_chest_key.h"

#include <algorithm>

#include "data/data_texture.h"
#include "data/player_data_manager.h"
#include "eng/core/log.h"
#include "eng/core/object.h"
#include "eng/ui/ui_image.h"
#include "services/ad_manager.h"
#include "services/ad_placement.h"
#include "ui/game_flow_hooks.h"
#include "ui/item_chest.h"
#include "ui/ui_bind.h"
#include "ui/ui_controller.h"
#include "ui/ui_main_lobby.h"

namespace game {
namespace {

// Drives one round of chest opening paid for with keys. Init resets the round and hands each chest
// this popup and the prize. SetLayoutKey then matches the key icons and buttons to the stored key
// count and to NumberWatchVideo; no method here calls it, so code that spends a key has to. A
// rewarded video adds three keys, and hiding the popup brings the lobby back.
constexpr std::string_view kTag = "video_reward_chest_key";

int Keys() {
  const PlayerDataManager* data = GameFlowHooks::Current().PlayerData();
  return data ? data->GetKey() : 0;
}

}  // namespace

void PopupChestKey::Awake() {
  BindClick(btnVideo, this, &PopupChestKey::OnClickBtnVideo);
  BindClick(btnClose, this, &PopupChestKey::OnClickBtnClose);
  BindClick(btnDone, this, &PopupChestKey::OnClickBtnDone);
}

void PopupChestKey::Init(const RewardEndGame& prize) {
  GameFlowHooks::Current().PlaySoundReward();
  IsOpenPrize = false;
  NumberWatchVideo = 0;
  SetButtonActive(btnDone, false);
  // Both buttons start hidden; SetLayoutKey brings back the one that fits once the keys run out or
  // the videos are used up.
  SetButtonActive(btnVideo, false);
  for (const eng::Ref<eng::Object>& key : listObjKeys) {
    if (key) key->SetActive(true);
  }
  reward = prize;
  const PlayerDataManager* data = GameFlowHooks::Current().PlayerData();
  const bool owned = data && data->GetUnlockSkin(prize.Type, prize.Id);
  if (imgIconReward) {
    const DataTexture& icons = GameFlowHooks::Current().IconCatalogue();
    imgIconReward->SetSprite(owned ? icons.IconCoin : icons.GetIconReward(prize.Type, prize.Id));
    imgIconReward->SetPreserveAspect(true);
  }
  for (const eng::Ref<ItemChest>& chest : listChest) {
    if (chest) chest->Init(this, prize);
  }
}

void PopupChestKey::Show(bool isShown, bool isHideMain) {
  const bool was = isShow;
  UICanvas::Show(isShown, isHideMain);
  // Only a real change from shown to hidden wakes the lobby; hiding a popup that is already hidden
  // does nothing more.
  if (was && !isShow) {
    UiController* ui = uiController ? uiController.Get() : UiController::Instance();
    if (ui && ui->uiMainLobby) ui->uiMainLobby->ActiveMainLobby();
  }
}

void PopupChestKey::SetLayoutKey() {
  // All icons are cleared first, then the first ones are lit: 2 keys light icons 0 and 1. Keys
  // beyond the number of icons are held but not drawn.
  for (const eng::Ref<eng::Object>& key : listObjKeys) {
    if (key) key->SetActive(false);
  }
  const int keys = Keys();
  if (keys > 0) {
    for (int i = 0; i < keys && i < static_cast<int>(listObjKeys.size()); ++i) {
      if (listObjKeys[static_cast<size_t>(i)]) listObjKeys[static_cast<size_t>(i)]->SetActive(true);
    }
  } else {
    SetButtonActive(btnVideo, true);
  }
  // Comes last because it overrides the choice above: with no keys left and two videos watched,
  // the video button just shown is hidden again.
  if (NumberWatchVideo > 1) {
    SetButtonActive(btnDone, true);
    SetButtonActive(btnVideo, false);
  }
}

void PopupChestKey::OnClickBtnVideo() {
  if (AdManager* ads = AdManager::Instance()) {
    eng::Ref<PopupChestKey> self(this);
    (void)ads->ShowAdsRewardWithPopup(
        [self](int x) {
          if (self) self->OnRewardedVideo(x);
        },
        ad_placement::kVideoRewardChestKey, true);
  } else {
    eng::Log::Warning("PopupChestKey::OnClickBtnVideo: no advert facade");
  }
  GameFlowHooks::Current().PlaySoundButton();
}

void PopupChestKey::OnRewardedVideo(int x) {
  if (x <= 0 && !isShow) return;
  GameFlowHooks::Current().AddKey(3, kTag);
  for (const eng::Ref<eng::Object>& key : listObjKeys) {
    if (key) key->SetActive(true);
  }
  // SetLayoutKey tests this count against 1, so the second video is the last one offered.
  ++NumberWatchVideo;
  SetButtonActive(btnVideo, false);
}

void PopupChestKey::OnClickBtnClose() {
  const int keys = Keys();
  // The held amount is added as a negative, so 2 keys become 0. The done button leaves the count
  // untouched.
  if (keys != 0) GameFlowHooks::Current().AddKey(-keys, kTag);
  OnBackPressed();
  GameFlowHooks::Current().PlaySoundButton();
}

void PopupChestKey::OnClickBtnDone() {
  OnBackPressed();
  GameFlowHooks::Current().PlaySoundButton();
}

}  // namespace game
