// GlassSteppingInGameAction: clock, bot releases and the guard's walk.
#include "modes/glass/glass_stepping_in_game_action.h"

#include <vector>

#include "eng/core/object.h"
#include "eng/core/time.h"
#include "eng/core/transform.h"
#include "eng/ui/button.h"
#include "eng/ui/rect_transform.h"
#include "eng/ui/text.h"
#include "eng/ui/ui_tweens.h"
#include "modes/glass/glass_stepping_manager.h"
#include "modes/glass/gs_bot.h"
#include "modes/glass/gs_glass_breaker.h"
#include "modes/glass/gs_solider.h"
#include "modes/object_switches.h"

namespace game {
namespace {

// Drives the glass level while it is in play. OnEnter restarts the clock and the bot releases and
// slides the helps into view. Each OnUpdate then ticks the clock, moves the contestants and lastly
// the guard. When the clock runs out the level is asked for its result, once per entry, and OnExit
// hides the clock and silences its alarms.
constexpr float kSlideInSeconds = 0.1f;

void SlideIn(eng::Component* c) {
  if (!c) return;
  if (auto* rect = c->GetObject()->GetComponent<eng::RectTransform>())
    eng::TweenAnchorPosX(rect, 0.0f, kSlideInSeconds);
}

}  // namespace

GlassSteppingInGameAction::GlassSteppingInGameAction(FSMState* owner, GlassSteppingManager* manager,
                                                     float delayBotTime, Parts parts, float gameDuration)
    : FSMAction(owner),
      manager_(manager),
      delayBotTime_(delayBotTime),
      parts_(parts),
      gameDuration_(gameDuration) {
  clock_.SetText(parts_.txtClock.Get());
}

void GlassSteppingInGameAction::OnEnter() {
  FSMAction::OnEnter();
  allowedBotIndex_ = 0;
  // The first bot may move at once, as the index starts at 0; this delay is for the second.
  nextTimeAllowMoreBots_ = eng::Time::CurrentTime() + delayBotTime_;
  clock_.Reset(gameDuration_);
  timeUpHandled_ = false;
  SetParentActive(parts_.txtClock.Get(), true);
  // A button that cannot be pressed is left where it is.
  if (eng::Button* b = parts_.btnTime.Get(); b && b->Interactable()) SlideIn(b);
  SlideIn(parts_.tips.Get());
  if (GSGlassBreaker* breaker = parts_.glassBreaker.Get()) {
    SlideIn(breaker);
    // The level hides this child in Start; it shows from the first entry on.
    if (breaker->GetTransform()->ChildCount() > 1)
      breaker->GetTransform()->GetChild(1)->GetObject()->SetActive(true);
  }
}

void GlassSteppingInGameAction::OnExit() {
  FSMAction::OnExit();
  SetParentActive(parts_.txtClock.Get(), false);
  CountdownClock::StopAlarms();
}

void GlassSteppingInGameAction::OnUpdate() {
  FSMAction::OnUpdate();
  UpdateGameTime();
  UpdateCharacters();
  if (GSSolider* guard = parts_.solider.Get()) guard->OnUpdate();
}

void GlassSteppingInGameAction::SetGameDuration(float seconds) {
  // Has to come before gameDuration_ is overwritten, as the old value gives the difference: going
  // from 60 to 120 with 20 s left leaves 80 s.
  clock_.Add(seconds - gameDuration_);
  gameDuration_ = seconds;
}

bool GlassSteppingInGameAction::UpdateGameTime() {
  if (clock_.Tick(eng::Time::DeltaTime())) return true;
  if (!timeUpHandled_) {
    // Marks the time-out as handled, so later frames with the clock at its end do not ask again.
    timeUpHandled_ = true;
    if (GlassSteppingManager* level = manager_.Get()) level->UpdateGameState();
  }
  return false;
}

void GlassSteppingInGameAction::UpdateCharacters() {
  GlassSteppingManager* level = manager_.Get();
  if (!level) return;
  const std::vector<Character*>& list = level->Characters();
  if (allowedBotIndex_ < static_cast<int>(list.size()) && eng::Time::CurrentTime() > nextTimeAllowMoreBots_) {
    ++allowedBotIndex_;
    nextTimeAllowMoreBots_ = eng::Time::CurrentTime() + delayBotTime_;
  }
  // Contestants may fall (and leave the list) during the walk: walk a copy.
  std::vector<eng::Ref<Character>> walk(list.begin(), list.end());
  // Counts bots alone, in list order. With allowedBotIndex_ at 1, bots 0 and 1 move and the third
  // waits; contestants of other kinds move every frame.
  int botIndex = 0;
  for (const eng::Ref<Character>& ref : walk) {
    Character* c = ref.Get();
    if (!c) continue;
    if (!dynamic_cast<GSBot*>(c)) {
      c->OnUpdate();
    } else if (botIndex++ <= allowedBotIndex_) {
      c->OnUpdate();
    }
  }
}

}  // namespace game
