// FinaleStrategy: the receive button, then the next-season card's button.
#include "autoplay/finale_strategy.h"

#include "autoplay/autoplay_input.h"
#include "eng/ui/button.h"
#include "modes/finale/end_season_level_manager.h"

namespace game::autoplay {

// Taps whichever of two buttons fits the moment: Play asks PrizeReceived afresh on each pass and
// keeps no stage of its own, so a tap that had no effect is simply sent again later.
bool FinaleStrategy::Handles(LevelManager* level) const {
  return dynamic_cast<EndSeasonLevelManager*>(level) != nullptr;
}

void FinaleStrategy::Play(LevelManager* level, AutoplayInput& input) {
  auto* finale = dynamic_cast<EndSeasonLevelManager*>(level);
  if (!finale || input.Busy()) return;
  if (!finale->PrizeReceived()) {
    input.TapButton(finale->btnReceive.Get());
  } else {
    input.TapButton(finale->btnNextSeason.Get());
  }
}

}  // namespace game::autoplay
