// TugStrategy: the position choice, the taps and the helps.
#include "autoplay/tug_strategy.h"

#include <algorithm>

#include "autoplay/autoplay_input.h"
#include "autoplay/game_state_probe.h"
#include "eng/core/random.h"
#include "eng/core/time.h"
#include "eng/ui/button.h"
#include "flow/fsm_state.h"
#include "flow/game_manager.h"
#include "modes/tug/level_mode_tug_manager.h"
#include "modes/tug/tug_freeze.h"
#include "modes/tug/ui_choose_position.h"
#include "modes/tug/ui_force_bar.h"

namespace game::autoplay {
namespace {

// A person's reaction time to what the bar shows, seconds, and the spread of where they aim in the zone.
constexpr float kMinReaction = 0.17f;
constexpr float kMaxReaction = 0.3f;
// Fastest tapping rate a thumb keeps up, and the extra pause a tap may take.
constexpr float kMinTapGap = 0.11f;
constexpr float kMaxTapPause = 0.08f;
// Chance per tap of a slip: a tap the bar did not ask for, or a tap left out.
constexpr float kSlipChance = 0.06f;
// Thinking time on the position screen and before the first tap.
constexpr float kThinkSeconds = 0.8f;
// Where on the window a tap lands on the field (clear of the display), as fractions.
constexpr float kFieldX = 0.42f;
constexpr float kFieldY = 0.4f;
// The freeze is worth it once the rope starts going the wrong way; extra time near the end when behind.
constexpr float kFreezeRopeZ = -0.4f;
constexpr float kFreezeAfter = 6.0f;
constexpr float kExtraTimeBelow = 8.0f;

}  // namespace

bool TugStrategy::Handles(LevelManager* level) const {
  return dynamic_cast<LevelModeTugManager*>(level) != nullptr;
}

float TugStrategy::TimeLimit(LevelManager* level) const {
  const auto* tug = dynamic_cast<LevelModeTugManager*>(level);
  return (tug ? tug->GameCountDownTime() : FallbackStrategy::kLimit) + LevelModeTugManager::kExtraSeconds +
         kClockMargin;
}

void TugStrategy::Begin(LevelManager*) {
  eng::Random& random = eng::Random::Global();
  seen_.clear();
  reaction_ = random.Range(kMinReaction, kMaxReaction);
  aim_ = random.Range(0.35f, 0.55f);
  nextTapAt_ = 0.0f;
  preparedAt_ = -1.0f;
  pullStartedAt_ = -1.0f;
  positionChosen_ = false;
}

bool TugStrategy::WantsTap(const Glimpse& seen, float aim, float tapStep) {
  if (seen.zoneWidth <= 0.0f) return false;
  // The safe test runs on the marker's x, the zone shifted left by the marker's slack.
  const float left = seen.zoneLeft - UiForceBar::kMarkerSlack;
  const float target = left + aim * seen.zoneWidth;
  // A tap that would carry the marker over the zone's top waits for the drain.
  const float top = left + seen.zoneWidth;
  return seen.marker < target && seen.marker + tapStep < top + seen.zoneWidth * 0.25f;
}

void TugStrategy::Play(LevelManager* level, AutoplayInput& input) {
  auto* tug = dynamic_cast<LevelModeTugManager*>(level);
  if (!tug || input.Busy()) return;
  const float now = GameSecondsNow();
  if (InGameState(GameState::PREPARATION)) {
    PlayPreparation(*tug, input, now);
  } else if (InGameState(GameState::IN_GAME)) {
    PlayPull(*tug, input, now);
  }
}

void TugStrategy::PlayPreparation(LevelModeTugManager& level, AutoplayInput& input, float now) {
  if (preparedAt_ < 0.0f) preparedAt_ = now;
  if (now - preparedAt_ < kThinkSeconds) return;
  UiChoosePosition* offer = level.uiChoosePosition.Get();
  if (offer && offer->IsShow()) {
    if (positionChosen_) return;
    // The back of the rope is taken when it costs nothing.
    eng::Button* choice = offer->NeedToWatchAds() ? offer->btnNoThanks.Get() : offer->btnAccept.Get();
    if (input.TapButton(choice)) {
      positionChosen_ = true;
      preparedAt_ = now;
    }
    return;
  }
  if (now - preparedAt_ < kThinkSeconds) return;
  input.TapAt(kFieldX, kFieldY);
  preparedAt_ = now;
}

void TugStrategy::PlayPull(LevelModeTugManager& level, AutoplayInput& input, float now) {
  if (level.Result() != LevelResult::NotDecided) return;
  if (pullStartedAt_ < 0.0f) pullStartedAt_ = now;
  UiForceBar* bar = level.uiforceBar.Get();
  const eng::RectTransform* zone = bar ? bar->RectObjTarget() : nullptr;
  if (!zone) return;
  seen_.push_back({now, level.MarkerX(), zone->AnchoredPosition().x, level.OffsetDiffSize});
  while (seen_.size() > 1 && seen_[1].time <= now - reaction_) seen_.pop_front();

  // The helps, when free: the freeze once the rope slips, extra time when behind near the end.
  TugFreeze* freeze = level.tugFreeze.Get();
  if (freeze && !freeze->NeedToWatchAds() && !level.IsFrozen && now - pullStartedAt_ > kFreezeAfter &&
      level.RopeZ() < kFreezeRopeZ) {
    if (input.TapButton(freeze->GetObject()->GetComponent<eng::Button>())) return;
  }
  if (!level.NeedToWatchAds() && level.GameCountDownTime() < kExtraTimeBelow && level.RopeZ() <= 0.0f) {
    if (input.TapButton(level.btnTime.Get())) return;
  }

  if (now < nextTapAt_) return;
  eng::Random& random = eng::Random::Global();
  bool tap = WantsTap(seen_.front(), aim_, level.forcePlayer * level.bound);
  if (random.Value() < kSlipChance) tap = !tap;
  if (!tap) return;
  input.TapAt(kFieldX, kFieldY);
  nextTapAt_ = now + kMinTapGap + random.Range(0.0f, kMaxTapPause);
}

}  // namespace game::autoplay
