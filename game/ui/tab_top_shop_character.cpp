// The character shop's top tabs and page dots.
#include "ui/tab_top_shop_character.h"

#include "eng/core/transform.h"
#include "eng/ui/ui_image.h"
#include "ui/game_flow_hooks.h"
#include "ui/shop_character.h"
#include "ui/ui_bind.h"

namespace game {
namespace {

// Switches the shop's top tab buttons and page dots between two sprites, and turns a tab click
// into a content choice. Index 0 is the active look and 1 the inactive one; a list too short for
// the index leaves the image unchanged.
void PickSprite(const eng::Ref<eng::UIImage>& image, const std::vector<eng::Sprite>& sprites, bool first) {
  const size_t index = first ? 0 : 1;
  if (image && index < sprites.size()) image->SetSprite(sprites[index]);
}

}  // namespace

void TabTopShopCharacter::Awake() {
  BindClick(btnTab, this, &TabTopShopCharacter::OnClickTab);
}

void TabTopShopCharacter::SetSelected(bool selected) {
  PickSprite(imgButton, listSprStateTabs, selected);
}

void TabTopShopCharacter::OnClickTab() {
  // The sibling position is the tab index, so reordering the buttons changes which content each
  // one opens.
  if (ShopCharacter* shop = shopController.Get()) shop->ActiveContentTab(GetTransform()->GetSiblingIndex());
  GameFlowHooks::Current().PlaySoundButton();
}

void ElementTabBottom::SetCurrent(bool current) {
  PickSprite(imgIcon, listSprTab, current);
}

}  // namespace game
