// RLGLUiWin: rank, the doll's quieter song and the rank bonus.
#include "modes/redlight/rlgl_ui_win.h"

#include <fmt/format.h>

#include "eng/audio/audio_source.h"
#include "eng/core/log.h"
#include "eng/ui/text.h"
#include "modes/redlight/rlgl_character.h"
#include "modes/redlight/rlgl_manager.h"
#include "modes/redlight/rlgl_player.h"

namespace game {

float RLGLUiWin::RankBonus(int place) {
  if (place < 0 || place > 10) return 0.0f;
  return static_cast<float>(10 - place) * 0.1f;
}

void RLGLUiWin::Init(int gold) {
  RLGLManager* level = RLGLManager::Instance();
  rank = 0;
  if (level) {
    const auto& order = level->ReachedFinishLineRank();
    const RLGLPlayer* player = level->Player();
    rank = static_cast<int>(order.size());
    for (size_t i = 0; i < order.size(); ++i) {
      if (player && order[i].Get() == player) {
        rank = static_cast<int>(i);
        break;
      }
    }
    if (rank == static_cast<int>(order.size()))
      eng::Log::Warning("RLGLUiWin::Init: the player is not in the finish order");
    // The doll itself may be gone (blown up); its audio source outlives it on the model.
    if (eng::AudioSource* song = level->DollSingSource()) song->SetVolume(kDollSongVolume);
  }
  if (eng::Text* label = txtRank.Get()) label->SetText(fmt::format("TOP #{}", rank + 1));
  UiWin::Init(gold);
}

void RLGLUiWin::CalculateGold(int gold) {
  UiWin::CalculateGold(gold);
  // ceil((10 - rank) / 10 × gold) in whole numbers: tenths in floats would round 10 % of 100 up to 11.
  const int tenths = rank >= 0 && rank <= 10 ? 10 - rank : 0;
  const long long scaled = static_cast<long long>(tenths) * gold;
  const long long bonus = scaled >= 0 ? (scaled + 9) / 10 : -((-scaled) / 10);
  _SetGold(Gold() + static_cast<int>(bonus));
}

}  // namespace game
