// Coins and keys through the player data store, with the top-bar notification.
#include "data/profile.h"

#include "data/player_data_manager.h"
#include "eng/core/math.h"

namespace game {

int Profile::GetGold() const {
  return data_->GetGold();
}
int Profile::GetKey() const {
  return data_->GetKey();
}

void Profile::AddGold(int amount, std::string_view /*tag*/) {
  data_->SetGold(eng::SaturatingAdd(data_->GetGold(), amount));
  data_->actionUITop.Invoke(TypeItem::Coin);
}

void Profile::AddKey(int amount, std::string_view /*tag*/) {
  data_->SetKey(eng::SaturatingAdd(data_->GetKey(), amount));
  if (amount == 1) data_->actionUITop.Invoke(TypeItem::Key);
}

}  // namespace game
