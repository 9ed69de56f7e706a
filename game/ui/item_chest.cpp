// The chests of the chest-key popup.
#include "ui/item_chest.h"

#include <fmt/format.h>

#include "data/data_texture.h"
#include "data/player_data_manager.h"
#include "eng/core/object.h"
#include "eng/core/random.h"
#include "eng/ui/text.h"
#include "eng/ui/ui_image.h"
#include "ui/game_flow_hooks.h"
#include "ui/popup_chest_key.h"
#include "ui/popup_dialog_canvas.h"
#include "ui/ui_bind.h"

namespace game {
namespace {

// Opens chests for keys and pays out what they hold. Init closes a chest and stores the prize on
// offer; a click then checks the key count, reveals the content, grants it, takes the key and has
// the popup redraw its keys. The popup's NumberWatchVideo and IsOpenPrize are shared by its
// chests: once a video was watched, the next chest opened gives the prize and later ones give
// coins.
constexpr std::string_view kTag = "video_reward_chest_key";

void SetActive(const eng::Ref<eng::Object>& o, bool on) {
  if (o) o->SetActive(on);
}

}  // namespace

void ItemChest::Awake() {
  BindClick(btnChest, this, &ItemChest::OnClickBtnChest);
}

void ItemChest::Init(PopupChestKey* popup, const RewardEndGame& reward) {
  popupChestKey = popup;
  _reward = reward;
  open_ = false;
  SetButtonActive(btnChest, true);
  SetActive(objOpened, false);
  SetActive(objRewardCoin, false);
  if (txtAmountCoin) txtAmountCoin->gameObject()->SetActive(false);
  if (imgIconReward) imgIconReward->gameObject()->SetActive(false);
  // This flag belongs to the whole popup, so calling Init on a single chest puts the prize back on
  // offer for the others too.
  if (popup) popup->IsOpenPrize = false;
}

void ItemChest::OnClickBtnChest() {
  const GameFlowHooks& hooks = GameFlowHooks::Current();
  PlayerDataManager* data = hooks.PlayerData();
  PopupChestKey* popup = popupChestKey.Get();
  if (open_ || !popup) return;
  if (!data || data->GetKey() <= 0) {
    PopupDialogCanvas::ShowMessage("Not Enough Key");
    return;
  }
  hooks.PlaySoundReward();
  // Set before anything is paid out, so a further click on this chest returns early and costs no
  // key.
  open_ = true;
  SetButtonActive(btnChest, false);
  SetActive(objOpened, true);
  const DataTexture& icons = GameFlowHooks::Current().IconCatalogue();
  auto showAmount = [this](int amount) {
    if (!txtAmountCoin) return;
    txtAmountCoin->SetText(fmt::format("+{}", amount));
    txtAmountCoin->gameObject()->SetActive(true);
  };
  if (popup->NumberWatchVideo == 0 || popup->IsOpenPrize) {
    const int coins = eng::Random::Global().Range(100, 250);
    SetActive(objRewardCoin, true);
    showAmount(coins);
    hooks.AddGold(coins, kTag);
  } else {
    popup->IsOpenPrize = true;
    SetActive(objRewardCoin, false);
    if (imgIconReward) {
      const bool owned = data->GetUnlockSkin(_reward.Type, _reward.Id);
      imgIconReward->SetSprite(owned ? icons.IconCoin : icons.GetIconReward(_reward.Type, _reward.Id));
      imgIconReward->SetPreserveAspect(true);
      imgIconReward->gameObject()->SetActive(true);
    }
    // Ownership is tested before the unlock below. For an owned item with a NumberCoinReplace of
    // 300, the chest shows the coin icon and "+300" and adds 300 coins.
    if (data->GetUnlockSkin(_reward.Type, _reward.Id)) {
      showAmount(_reward.NumberCoinReplace);
      hooks.AddGold(_reward.NumberCoinReplace, kTag);
    } else {
      data->SetUnlockSkin(_reward.Type, _reward.Id);
    }
    data->AdvanceRewardEndGame();
  }
  // The key is taken before SetLayoutKey, so a redraw that reads the key count finds the lower
  // number.
  hooks.AddKey(-1, kTag);
  popup->SetLayoutKey();
}

}  // namespace game
