// The lucky wheel's milestone views.
#include "ui/item_free_reward.h"

#include "data/data_texture.h"
#include "data/player_data_manager.h"
#include "eng/core/object.h"
#include "eng/ui/rect_transform.h"
#include "eng/ui/text.h"
#include "eng/ui/ui_image.h"
#include "ui/game_flow_hooks.h"
#include "ui/ui_controller.h"

namespace game {

// Draws one milestone of the spin bar and grants its item once the spin count has reached the
// mark. Ownership in the player data store is the only record of the grant, so a later call for an
// owned item neither opens the popup nor grants it again.
bool ItemFreeReward::Init(const RewardEndGame& milestone, int spinCount) {
  if (txtNumberSpin) txtNumberSpin->SetText(std::to_string(milestone.NumberWin));
  // The bar's width stands for ten spins: with the default 755, a mark at 4 spins sits at 755 * 4
  // / 10 = 302.
  if (auto* rect = GetObject()->GetComponent<eng::RectTransform>())
    rect->SetAnchoredPosition({WidthBar * static_cast<float>(milestone.NumberWin) / 10.0f, 10.0f});
  PlayerDataManager* data = GameFlowHooks::Current().PlayerData();
  bool owned = data && data->GetUnlockSkin(milestone.Type, milestone.Id);
  bool granted = false;
  if (!owned && data && spinCount >= milestone.NumberWin) {
    UiController* ui = uiController ? uiController.Get() : UiController::Instance();
    if (ui) ui->OpenPopupReward(milestone, TypeDialogReward::LUCKY_WHEEL);
    data->SetUnlockSkin(milestone.Type, milestone.Id);
    // Updated here so that the background and icon below already show the reached state.
    owned = granted = true;
  }
  if (imgBg && listSprBg.size() > 1) imgBg->SetSprite(listSprBg[owned ? 0 : 1]);
  if (icon) {
    icon->SetSprite(GameFlowHooks::Current().IconCatalogue().GetIconReward(milestone.Type, milestone.Id));
    icon->SetPreserveAspect(true);
    icon->gameObject()->SetActive(!owned);
  }
  return granted;
}

}  // namespace game
