// RewardLuckyWheel: the view of one lucky-wheel slot — coins or an item's icon, kept upright while
// the wheel turns.
#pragma once

#include <string>

#include "data/data_lucky_wheel.h"
#include "eng/core/component.h"
#include "eng/core/handle.h"

namespace eng {
class Text;
class Transform;
class UIImage;
}  // namespace eng

namespace game {

class RewardLuckyWheel : public eng::Behaviour {
 public:
  RewardLuckyWheel() { SetCallbacks(kLateUpdate); }
  std::string TypeName() const override { return "RewardLuckyWheel"; }

  eng::Ref<eng::UIImage> iconReward;
  eng::Ref<eng::Text> txtNumberCoin;
  eng::Ref<eng::Transform> transIcon;
  eng::Ref<eng::Transform> tranNumberCoin;

  /// GOLD: the wheel coin and `Amount`. HAT/SKIN/PET: owned → a coin (the wheel coin for a hat) with
  /// `NumberCoinReplace`; not owned → the item's icon, no number. Other kinds stay as they are.
  void Init(const DataRewardLuckyWheel& slot);

 protected:
  /// Icon and number upright, whatever the wheel's angle.
  void LateUpdate() override;
};

/// The equipment kind of an item gift (HAT, SKIN, PET); false for coins and the other gifts.
bool GiftEquipment(TypeGift gift, TypeEquipment& out);

}  // namespace game
