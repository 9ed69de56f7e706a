// ItemChest: one closed chest of the chest-key popup; a key opens it on coins or on the prize.
#pragma once

#include <string>

#include "data/reward_end_game.h"
#include "eng/core/component.h"
#include "eng/core/handle.h"

namespace eng {
class Button;
class Object;
class Text;
class UIImage;
}  // namespace eng

namespace game {

class PopupChestKey;

class ItemChest : public eng::Behaviour {
 public:
  ItemChest() { SetCallbacks(0); }
  std::string TypeName() const override { return "ItemChest"; }

  eng::Ref<eng::Button> btnChest;
  eng::Ref<eng::UIImage> imgIconReward;
  eng::Ref<eng::Object> objRewardCoin;
  eng::Ref<eng::Text> txtAmountCoin;
  /// The open chest drawn behind what it held.
  eng::Ref<eng::Object> objOpened;
  eng::Ref<PopupChestKey> popupChestKey;

  /// Closed again, nothing shown inside.
  void Init(PopupChestKey* popup, const RewardEndGame& reward);
  /// With no key: "Not Enough Key". Otherwise takes a key and opens on 100..249 coins, or on the prize
  /// when a video was watched in this opening and the prize is still in a chest.
  void OnClickBtnChest();
  bool IsOpen() const { return open_; }

 protected:
  void Awake() override;

 private:
  RewardEndGame _reward;
  bool open_ = false;
};

}  // namespace game
