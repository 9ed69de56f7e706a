// The lucky wheel's slot views.
#include "ui/reward_lucky_wheel.h"

#include "data/data_texture.h"
#include "data/player_data_manager.h"
#include "eng/core/object.h"
#include "eng/core/transform.h"
#include "eng/ui/text.h"
#include "eng/ui/ui_image.h"
#include "ui/game_flow_hooks.h"

namespace game {

// Draws one lucky-wheel slot as an icon with an optional number. Init handles gold directly and
// uses GiftEquipment to turn hats, skins and pets into the equipment kind that the ownership and
// icon lookups take. LateUpdate then sets the rotation of both views again after the wheel may
// have turned them. For other gifts GiftEquipment returns false and leaves `out` untouched.
bool GiftEquipment(TypeGift gift, TypeEquipment& out) {
  switch (gift) {
    case TypeGift::HAT:
      out = TypeEquipment::Hat;
      return true;
    case TypeGift::SKIN:
      out = TypeEquipment::Skin;
      return true;
    case TypeGift::PET:
      out = TypeEquipment::Pet;
      return true;
    default:
      return false;
  }
}

void RewardLuckyWheel::Init(const DataRewardLuckyWheel& slot) {
  const DataTexture& icons = GameFlowHooks::Current().IconCatalogue();
  auto number = [this](int value, bool shown) {
    if (!txtNumberCoin) return;
    txtNumberCoin->SetText(std::to_string(value));
    txtNumberCoin->gameObject()->SetActive(shown);
  };
  if (txtNumberCoin) txtNumberCoin->gameObject()->SetActive(true);
  if (iconReward) iconReward->SetPreserveAspect(true);
  TypeEquipment kind{};
  if (slot.Type == TypeGift::GOLD) {
    if (iconReward) iconReward->SetSprite(icons.IconCoinLuckyWheel);
    number(slot.Amount, true);
  } else if (GiftEquipment(slot.Type, kind)) {
    const PlayerDataManager* data = GameFlowHooks::Current().PlayerData();
    // Without a data store the slot shows the item itself, as if not owned.
    if (data && data->GetUnlockSkin(kind, slot.IdType)) {
      if (iconReward)
        iconReward->SetSprite(kind == TypeEquipment::Hat ? icons.IconCoinLuckyWheel : icons.IconCoin);
      number(slot.NumberCoinReplace, true);
    } else {
      if (iconReward) iconReward->SetSprite(icons.GetIconReward(kind, slot.IdType));
      // The 0 is written but hidden, so no amount from an earlier Init stays visible.
      number(0, false);
    }
  }
}

void RewardLuckyWheel::LateUpdate() {
  for (const eng::Ref<eng::Transform>& t : {transIcon, tranNumberCoin}) {
    if (t) t->SetRotation(eng::kIdentity);
  }
}

}  // namespace game
