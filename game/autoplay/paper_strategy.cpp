// PaperStrategy: the start tap, the two taps of a throw and the free slap.
#include "autoplay/paper_strategy.h"

#include <cmath>

#include "autoplay/autoplay_input.h"
#include "autoplay/game_state_probe.h"
#include "eng/core/random.h"
#include "eng/core/time.h"
#include "eng/ui/button.h"
#include "flow/fsm_state.h"
#include "flow/game_manager.h"
#include "modes/paper/force_bar_paper.h"
#include "modes/paper/level_paper_hit_controller.h"
#include "modes/paper/paper_slap.h"

namespace game::autoplay {
namespace {

// A person's delay between seeing and tapping, seconds.
constexpr float kMinReaction = 0.16f;
constexpr float kMaxReaction = 0.26f;
// How far inside the window the bot waits for the point, UI units.
constexpr float kAimMargin = 60.0f;
// Where taps land on the field (clear of the display), as fractions of the window.
constexpr float kFieldX = 0.3f;
constexpr float kFieldY = 0.25f;

}  // namespace

bool PaperStrategy::Handles(LevelManager* level) const {
  return dynamic_cast<LevelPaperHitController*>(level) != nullptr;
}

float PaperStrategy::TimeLimit(LevelManager* level) const {
  const auto* paper = dynamic_cast<LevelPaperHitController*>(level);
  const float guards = paper ? static_cast<float>(paper->soldiers.size()) : 4.0f;
  // The clock, and the walk and throw of every guard (about 6 s each) after it runs out.
  return (paper ? paper->GameCountDownTime() : FallbackStrategy::kLimit) + guards * 6.0f + kClockMargin;
}

void PaperStrategy::Begin(LevelManager* level) {
  eng::Random& random = eng::Random::Global();
  reaction_ = random.Range(kMinReaction, kMaxReaction);
  pendingAt_ = -1.0f;
  pendingState_ = -1;
  preparedAt_ = -1.0f;
  lastSeenAt_ = -1.0f;
  const auto* paper = dynamic_cast<LevelPaperHitController*>(level);
  slapGuard_ =
      paper && !paper->soldiers.empty() ? random.Range(0, static_cast<int>(paper->soldiers.size())) : -1;
}

bool PaperStrategy::WantsAimTap(float x, float y, float window, float margin) {
  return std::abs(x) <= window - margin && std::abs(y) <= window - margin;
}

void PaperStrategy::Play(LevelManager* level, AutoplayInput& input) {
  auto* paper = dynamic_cast<LevelPaperHitController*>(level);
  if (!paper || input.Busy()) return;
  const float now = GameSecondsNow();
  if (InGameState(GameState::PREPARATION)) {
    if (preparedAt_ < 0.0f) preparedAt_ = now;
    if (now - preparedAt_ > 1.0f) {
      input.TapAt(kFieldX, kFieldY);
      preparedAt_ = now;
    }
    return;
  }
  if (!InGameState(GameState::IN_GAME) || paper->Result() != LevelResult::NotDecided) return;
  const int state = static_cast<int>(paper->CurrentIngameState);
  if (paper->CurrentIngameState == IngameState::ACTION_HIT_PAPER) {
    pendingAt_ = -1.0f;
    lastSeenAt_ = -1.0f;
    return;
  }
  // The slap help, once, on one guard, while it costs nothing.
  if (paper->CurrentIndexSoldier == slapGuard_ && paper->paperSlapRectTransform) {
    if (auto* slap = paper->paperSlapRectTransform->GetObject()->GetComponent<PaperSlap>();
        slap && !slap->NeedToWatchAds()) {
      if (input.TapButton(slap->GetObject()->GetComponent<eng::Button>())) {
        slapGuard_ = -1;
        return;
      }
    }
  }
  // A tap decided on what was seen lands a reaction time later.
  if (pendingAt_ >= 0.0f) {
    if (pendingState_ == state && now >= pendingAt_) {
      input.TapAt(kFieldX, kFieldY);
      pendingAt_ = -1.0f;
    } else if (pendingState_ != state) {
      pendingAt_ = -1.0f;
    }
    return;
  }
  bool wants = false;
  if (paper->CurrentIngameState == IngameState::TAP_REGION_SAFE) {
    // Where the point will be when the tap lands, from how it moved since the last look.
    const eng::Vec2 p = paper->PointPosition();
    const bool seenBefore = lastSeenAt_ >= 0.0f && now > lastSeenAt_;
    if (seenBefore) {
      const eng::Vec2 v = (p - eng::Vec2(lastX_, lastY_)) / (now - lastSeenAt_);
      const eng::Vec2 ahead = p + v * reaction_;
      wants = WantsAimTap(ahead.x, ahead.y, LevelPaperHitController::kWindow, kAimMargin);
    }
    lastSeenAt_ = now;
    lastX_ = p.x;
    lastY_ = p.y;
  } else if (const ForceBarPaper* bar = paper->uiForebarPlayer.Get()) {
    // Aims at the middle of the zone, allowing for the marker's travel during the reaction.
    const float speed = bar->bound * (bar->isUp ? 1.0f : -1.0f);
    const float ahead = bar->MarkerX() + speed * reaction_;
    const float mid = bar->ZoneX() + bar->sizeAreSafe * 0.5f;
    wants = std::abs(ahead - mid) < bar->sizeAreSafe * 0.35f;
  }
  if (wants) {
    pendingAt_ = now + reaction_ + eng::Random::Global().Range(-0.05f, 0.05f);
    pendingState_ = state;
  }
}

}  // namespace game::autoplay
