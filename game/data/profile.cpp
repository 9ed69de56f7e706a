// Coins and keys through the player data store, with the top-bar notification.
#include "data/profile.h"

#include "data/player_data_manager.h"
#include "eng/core/math.h"
#include "eng/platform/preferences.h"

namespace game {

// Holds no balance of its own: reads go straight to the player data, and the adders read the
// current amount, add with saturation, write it back and then raise actionUITop with the kind of
// currency.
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

bool Profile::AddGoldWith(int amount, std::string_view /*tag*/, const std::function<void()>& alsoStore) {
  const eng::Status stored = eng::Preferences::Store().WriteTogether([&] {
    data_->SetGold(eng::SaturatingAdd(data_->GetGold(), amount));
    alsoStore();
  });
  data_->actionUITop.Invoke(TypeItem::Coin);
  return stored.Ok();
}

void Profile::AddKey(int amount, std::string_view /*tag*/) {
  data_->SetKey(eng::SaturatingAdd(data_->GetKey(), amount));
  // A change of 3 or of -1 is stored without raising the event.
  if (amount == 1) data_->actionUITop.Invoke(TypeItem::Key);
}

}  // namespace game
