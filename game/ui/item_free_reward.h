// ItemFreeReward: a milestone on the lucky wheel's spin bar — an item granted once the spin counter
// reaches its mark.
#pragma once

#include <string>
#include <vector>

#include "data/reward_end_game.h"
#include "eng/core/component.h"
#include "eng/core/handle.h"
#include "eng/ui/sprite.h"

namespace eng {
class Text;
class UIImage;
}  // namespace eng

namespace game {

class UiController;

class ItemFreeReward : public eng::Behaviour {
 public:
  ItemFreeReward() { SetCallbacks(0); }
  std::string TypeName() const override { return "ItemFreeReward"; }

  eng::Ref<eng::UIImage> icon;
  eng::Ref<eng::Text> txtNumberSpin;
  eng::Ref<eng::UIImage> imgBg;
  /// 0 reached or owned, 1 still to reach.
  std::vector<eng::Sprite> listSprBg;
  float WidthBar = 755.0f;
  eng::Ref<UiController> uiController;

  /// Labels and places the milestone along the bar. When the spin counter has reached it and the
  /// item is not owned yet it is granted now (reward popup, owned and equipped). Returns true when
  /// it granted the item.
  bool Init(const RewardEndGame& milestone, int spinCount);
};

}  // namespace game
