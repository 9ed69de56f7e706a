// FightStrategy: the offer, the snap and the hunt.
#include "autoplay/fight_strategy.h"

#include <cmath>
#include <limits>

#include "autoplay/autoplay_input.h"
#include "autoplay/game_state_probe.h"
#include "data/game_layers.h"
#include "eng/core/object.h"
#include "eng/core/time.h"
#include "eng/core/transform.h"
#include "eng/physics/layer_mask.h"
#include "eng/physics/physics.h"
#include "eng/ui/button.h"
#include "flow/fsm_state.h"
#include "flow/game_manager.h"
#include "modes/fight/ntf_bot.h"
#include "modes/fight/ntf_manager.h"
#include "modes/fight/ntf_player.h"
#include "modes/fight/ntf_power_up.h"
#include "modes/fight/ntf_snap.h"

namespace game::autoplay {
namespace {

// Plays a fight level by making a few one-time taps and then holding the stick in a fresh
// direction on each pass of Play. Begin clears the flags that keep those taps single, so it has to
// run before each new fight. Steer keeps no state: it works from the characters' current positions
// and uses Rotate to try ways round whatever blocks the straight line.
eng::Vec2 Rotate(eng::Vec2 v, float degrees) {
  const float r = glm::radians(degrees);
  return {v.x * std::cos(r) - v.y * std::sin(r), v.x * std::sin(r) + v.y * std::cos(r)};
}

}  // namespace

bool FightStrategy::Handles(LevelManager* level) const {
  return dynamic_cast<NTFManager*>(level) != nullptr;
}

// Allows twice the level's own clock plus the margin: a gameTime of 60 gives 60 * 2 + 20 = 140
// seconds.
float FightStrategy::TimeLimit(LevelManager* level) const {
  auto* fight = dynamic_cast<NTFManager*>(level);
  return fight ? fight->gameTime * 2.0f + kClockMargin : FallbackStrategy::kLimit;
}

void FightStrategy::Begin(LevelManager*) {
  choseOffer_ = false;
  snapped_ = false;
  fightStart_ = -1.0;
}

eng::Vec2 FightStrategy::Steer(const NTFManager& level) {
  const NTFPlayer* player = level.Player();
  if (!player) return eng::Vec2(0.0f);
  const eng::Vec3 me = player->GetTransform()->Position();
  const NTFCharacter* nearest = nullptr;
  float best = std::numeric_limits<float>::infinity();
  for (Character* c : level.Characters()) {
    auto* bot = dynamic_cast<NTFBot*>(c);
    if (!bot || bot->IsDead()) continue;
    const float d = glm::length(bot->GetTransform()->Position() - me);
    if (d < best) {
      best = d;
      nearest = bot;
    }
  }
  if (!nearest) return eng::Vec2(0.0f);
  const eng::Vec3 to = nearest->GetTransform()->Position() - me;
  // Directly above or below the bot the flat offset is almost zero and cannot be normalised, so
  // forward is used.
  eng::Vec2 dir =
      glm::length(eng::Vec2(to.x, to.z)) > 1e-3f ? glm::normalize(eng::Vec2(to.x, to.z)) : eng::Vec2(0, 1);
  // Round a bed or a wall in the way: try bending left and right, more and more.
  const uint32_t solid = eng::LayerMask::Bit(layers::kObstacle) | eng::LayerMask::Bit(eng::layers::kDefault);
  const eng::Vec3 eye = me + eng::Vec3(0, 0.9f, 0);
  // Positive angles bend left: straight ahead (0, 1) turned by 40 becomes about (-0.64, 0.77). The
  // ray is no longer than the distance to the bot, so a wall behind it does not count. If all the
  // bends are blocked, the straight direction is returned.
  for (float bend : {0.0f, 40.0f, -40.0f, 80.0f, -80.0f, 120.0f, -120.0f}) {
    const eng::Vec2 d = Rotate(dir, bend);
    if (!eng::Physics::Raycast(eye, {d.x, 0.0f, d.y}, std::min(2.0f, best), solid,
                               eng::QueryTriggerInteraction::Ignore))
      return d;
  }
  return dir;
}

void FightStrategy::Play(LevelManager* level, AutoplayInput& input) {
  auto* fight = dynamic_cast<NTFManager*>(level);
  if (!fight || input.Busy()) return;
  if (InGameState(GameState::PREPARATION)) {
    if (!choseOffer_) {
      // Set before the taps, so the offer is dealt with in a single pass and later passes only
      // walk forward.
      choseOffer_ = true;
      // The shield when it costs nothing, else no offer.
      eng::Object* panel = fight->powerUpPanel.Get();
      if (panel && panel->ActiveInHierarchy() && !NTFManager::NeedToWatchAds()) {
        for (NTFPowerUp* p : panel->GetComponentsInChildren<NTFPowerUp>()) {
          if (p->powerUpType == PowerUpType::Shield && input.TapButton(p->btnSelect.Get())) return;
        }
      }
      if (input.TapButton(fight->btnClosePowerUp.Get())) return;
    }
    input.HoldStick({0.0f, 1.0f});
    return;
  }
  if (!InGameState(GameState::IN_GAME)) {
    input.ReleaseStick();
    return;
  }
  // The negative value from Begin means not started; the first pass in play stamps the time the
  // snap delay counts from.
  if (fightStart_ < 0.0) fightStart_ = eng::Time::CurrentTime();
  if (!snapped_ && eng::Time::CurrentTime() - fightStart_ > kSnapAfter) {
    snapped_ = true;
    NTFSnap* snap = fight->NtfSnap();
    if (snap && !NTFManager::NeedToWatchAds() &&
        input.TapButton(snap->GetObject()->GetComponent<eng::Button>()))
      return;
  }
  input.HoldStick(Steer(*fight));
}

}  // namespace game::autoplay
