// The upgrade panel.
#include "ui/ui_upgrade.h"

#include "ui/game_flow_hooks.h"
#include "ui/ui_bind.h"
#include "ui/ui_upgrade_item.h"

namespace game {

// Gives each item a link back to this panel, so that an upgrade in one item can call InitAll and
// refresh the price and buttons of the others, which draw on the same gold.
void UIUpgrade::Awake() {
  for (const eng::Ref<UIUpgradeItem>& item : items) {
    if (item) item->UIUpgrade_ = this;
  }
  BindClick(btnClose, this, &UIUpgrade::OnBackPressed);
}

void UIUpgrade::InitAll() {
  for (const eng::Ref<UIUpgradeItem>& item : items) {
    if (item) item->Init();
  }
}

void UIUpgrade::Show(bool isShown, bool isHideMain) {
  UICanvas::Show(isShown, isHideMain);
  if (isShow) InitAll();
}

void UIUpgrade::OnBackPressed() {
  UICanvas::OnBackPressed();
  GameFlowHooks::Current().PlaySoundButton();
}

}  // namespace game
