// GlassStrategy: the start tap, the break-glass help, and the side of each jump.
#include "autoplay/glass_strategy.h"

#include <cmath>

#include "autoplay/autoplay_input.h"
#include "autoplay/game_state_probe.h"
#include "eng/core/object.h"
#include "eng/core/random.h"
#include "eng/core/time.h"
#include "eng/core/transform.h"
#include "eng/ui/button.h"
#include "flow/fsm_state.h"
#include "flow/game_manager.h"
#include "modes/glass/glass.h"
#include "modes/glass/glass_bridge.h"
#include "modes/glass/glass_stepping_manager.h"
#include "modes/glass/glass_stepping_preparation_action.h"
#include "modes/glass/gs_character.h"
#include "modes/glass/gs_glass_breaker.h"
#include "modes/glass/gs_player.h"
#include "modes/glass/weakened_glass.h"

namespace game::autoplay {
namespace {

bool SomeoneLandingOn(const Glass* panel, const GSCharacter* player) {
  LevelManager* level = LevelManager::Instance();
  if (!panel || !level) return false;
  for (Character* c : level->Characters()) {
    auto* gs = dynamic_cast<GSCharacter*>(c);
    if (gs && gs != player && !gs->IsDead() && gs->IsJumping() && gs->TargetGlass() == panel) return true;
  }
  return false;
}

}  // namespace

bool GlassStrategy::Handles(LevelManager* level) const {
  return dynamic_cast<GlassSteppingManager*>(level) != nullptr;
}

float GlassStrategy::TimeLimit(LevelManager* level) const {
  auto* glass = dynamic_cast<GlassSteppingManager*>(level);
  if (!glass) return FallbackStrategy::kLimit;
  const GlassBridge* bridge = glass->GetGlassBridge();
  const float hint = bridge ? bridge->GlowSeconds(0) : 10.0f;
  return glass->LevelDuration() * 2.0f + 2.0f * hint + kClockMargin;
}

void GlassStrategy::Begin(LevelManager*) {
  tappedStart_ = false;
  triedBreaker_ = false;
  waitingRow_ = -1;
  waitingSince_ = 0;
  guessRow_ = -1;
}

int GlassStrategy::KnownSafeSide(const GlassBridge& bridge, int row) {
  // A broken panel gives its neighbour away.
  for (bool left : {true, false}) {
    const auto* weak = dynamic_cast<const WeakenedGlass*>(bridge.GetGlass(row, left));
    if (weak && weak->IsBroken()) return left ? 0 : 1;
  }
  // So does anyone standing on a panel of the row.
  if (LevelManager* level = LevelManager::Instance()) {
    for (Character* c : level->Characters()) {
      auto* gs = dynamic_cast<GSCharacter*>(c);
      if (!gs || gs->IsDead() || gs->IsJumping() || gs->NextGlassIndex() != row + 1) continue;
      const Glass* on = gs->TargetGlass();
      for (bool left : {true, false}) {
        if (on && bridge.GetGlass(row, left) == on) return left ? 1 : 0;
      }
    }
  }
  return -1;
}

void GlassStrategy::Play(LevelManager* level, AutoplayInput& input) {
  auto* glass = dynamic_cast<GlassSteppingManager*>(level);
  if (!glass || input.Busy()) return;
  GlassBridge* bridge = glass->GetGlassBridge();
  if (InGameState(GameState::PREPARATION)) {
    GlassSteppingPreparationAction* prep = glass->PreparationAction();
    if (!tappedStart_ || (prep && !prep->IsReadied())) {
      tappedStart_ = true;
      input.TapAt(0.5f, 0.45f);
    }
    return;
  }
  GSPlayer* player = glass->GSPlayerRef();
  if (!bridge || !player || player->IsDead() || player->IsJumping() || !player->ButtonsShown()) return;
  // The buttons grow back after a landing; a tap lands once they are full size.
  if (eng::Button* b = player->btnJumpLeft.Get(); b && b->GetTransform()->LocalScale().x < 0.99f) return;
  if (!triedBreaker_ && InGameState(GameState::IN_GAME)) {
    triedBreaker_ = true;
    // Free the first time; later the video it costs is watched too.
    if (GSGlassBreaker* breaker = glass->glassBreaker.Get()) {
      if (input.TapButton(breaker->GetObject()->GetComponent<eng::Button>())) return;
    }
  }
  const int row = player->NextGlassIndex();
  if (row >= bridge->GlassCount()) return;
  int side = KnownSafeSide(*bridge, row);
  const double now = eng::Time::CurrentTime();
  if (waitingRow_ != row) {
    waitingRow_ = row;
    waitingSince_ = now;
  }
  if (side < 0) {
    // Wait a little for the others to show the way, while the clock allows and nobody is about to land
    // behind the player (which would push it on blind).
    const float rowsLeft = static_cast<float>(bridge->GlassCount() - row);
    const bool timeToSpare = glass->GameTimeCountDown() > rowsLeft * 2.5f + 8.0f;
    if (timeToSpare && now - waitingSince_ < kMaxRowWait && !SomeoneLandingOn(player->TargetGlass(), player))
      return;
    // One guess per row, kept while the tap goes through.
    if (guessRow_ != row) {
      guessRow_ = row;
      guessSide_ = eng::Random::Global().Range(0, 2);
    }
    side = guessSide_;
  }
  input.TapButton(side == 1 ? player->btnJumpLeft.Get() : player->btnJumpRight.Get());
}

}  // namespace game::autoplay
