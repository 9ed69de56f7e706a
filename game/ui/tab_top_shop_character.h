// TabTopShopCharacter: a tab button along the top of the character shop (masks, hats, skins, pets).
#pragma once

#include <string>
#include <vector>

#include "eng/core/component.h"
#include "eng/core/handle.h"
#include "eng/ui/sprite.h"

namespace eng {
class Button;
class UIImage;
}  // namespace eng

namespace game {

class ShopCharacter;

class TabTopShopCharacter : public eng::Behaviour {
 public:
  TabTopShopCharacter() { SetCallbacks(0); }
  std::string TypeName() const override { return "TabTopShopCharacter"; }

  eng::Ref<eng::Button> btnTab;
  /// Sprite 0 selected, 1 not selected.
  std::vector<eng::Sprite> listSprStateTabs;
  eng::Ref<eng::UIImage> imgButton;
  eng::Ref<ShopCharacter> shopController;

  /// Draws the tab as selected or not.
  void SetSelected(bool selected);
  /// Selects the shop tab at this button's sibling position, with the button sound.
  void OnClickTab();

 protected:
  void Awake() override;
};

/// ElementTabBottom: one page dot under the shop's pages.
class ElementTabBottom : public eng::Behaviour {
 public:
  ElementTabBottom() { SetCallbacks(0); }
  std::string TypeName() const override { return "ElementTabBottom"; }

  eng::Ref<eng::UIImage> imgIcon;
  /// Sprite 0 the current page, 1 another page.
  std::vector<eng::Sprite> listSprTab;

  void SetCurrent(bool current);
};

}  // namespace game
