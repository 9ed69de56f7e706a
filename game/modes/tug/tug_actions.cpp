// The tug level's game-state actions.
#include "modes/tug/tug_actions.h"

#include "data/player_data_manager.h"
#include "eng/core/log.h"
#include "eng/core/object.h"
#include "eng/input/input_system.h"
#include "eng/ui/button.h"
#include "eng/ui/event_system.h"
#include "eng/ui/rect_transform.h"
#include "eng/ui/ui_tweens.h"
#include "flow/countdown_clock.h"
#include "flow/game_ui.h"
#include "flow/sound_manager.h"
#include "modes/object_switches.h"
#include "modes/tug/level_mode_tug_manager.h"
#include "modes/tug/tug_freeze.h"
#include "modes/tug/ui_choose_position.h"
#include "modes/tug/ui_force_bar.h"

namespace game {
namespace {

constexpr float kSlideSeconds = 0.1f;

// A missing component, or one whose object has no RectTransform, is simply left where it is.
void SlideOff(eng::Component* c) {
  if (!c) return;
  if (auto* rect = c->GetObject()->GetComponent<eng::RectTransform>())
    eng::TweenAnchorPosX(rect, LevelModeTugManager::kOffScreenX, kSlideSeconds);
}

}  // namespace

// [SECTION] Preparation
TugPrepareAction::TugPrepareAction(FSMState* owner, LevelModeTugManager* manager)
    : PreparationAction(owner), manager_(manager) {}

void TugPrepareAction::OnEnter() {
  PreparationAction::OnEnter();
  eng::Log::Info("Tug Prepare Game");
  LevelModeTugManager* level = manager_.Get();
  if (!level) return;
  // The result is reset and the default position assigned before the offer opens, so a valid
  // player already exists whatever the answer. Without an offer screen, OnPositionChosen is called
  // directly, because otherwise the tap hint would not show.
  level->SetupLevel();
  level->SetupPlayer(false);
  if (UiChoosePosition* offer = level->uiChoosePosition.Get()) {
    offer->Show(true, true);
  } else {
    level->OnPositionChosen();
  }
}

bool TugPrepareAction::CheckStartCondition() {
  const eng::InputSystem* input = eng::InputSystem::Get();
  LevelModeTugManager* level = manager_.Get();
  if (!input || !level || !input->PointerPressed()) return false;
  // While the offer is open its presses belong to it and must not start the pull behind it.
  if (const UiChoosePosition* offer = level->uiChoosePosition.Get(); offer && offer->IsShow()) return false;
  // A press on a help (extra time, freeze) or any other button is not the tap that starts the pull.
  if (const eng::EventSystem* events = eng::EventSystem::Current()) {
    if (events->CurrentSelectedName() == "Time" || events->IsPointerOverUI()) return false;
  }
  return true;
}

// [SECTION] The pull
TugInGameAction::TugInGameAction(FSMState* owner, LevelModeTugManager* manager)
    : FSMAction(owner), manager_(manager) {}

void TugInGameAction::OnEnter() {
  FSMAction::OnEnter();
  eng::Log::Info("Tug In Game");
  LevelModeTugManager* level = manager_.Get();
  if (!level) return;
  if (UiForceBar* bar = level->uiforceBar.Get()) bar->OnStart();
  SetShown(level->ObjNope.Get(), true);
  SetMovementJoystickEnabled(false);
  level->PlayAudioTugging();
  // Only the text hint goes here; objTapToTug stays visible during the pull and is hidden by the
  // end action.
  SetShown(level->txtTapToTug.Get(), false);
}

void TugInGameAction::OnUpdate() {
  FSMAction::OnUpdate();
  // This is what drives the pull, so the rope, the bar and the clock advance only while the
  // in-game state is being updated.
  if (LevelModeTugManager* level = manager_.Get()) level->OnUpdateInGame();
}

// [SECTION] The end
TugEndGameAction::TugEndGameAction(FSMState* owner, LevelModeTugManager* manager)
    : FSMAction(owner), manager_(manager) {}

void TugEndGameAction::OnEnter() {
  FSMAction::OnEnter();
  LevelModeTugManager* level = manager_.Get();
  if (!level) return;
  SetShown(level->ObjNope.Get(), false);
  if (UiForceBar* bar = level->uiforceBar.Get()) {
    bar->StopMoving();
    bar->GetObject()->SetActive(false);
  }
  level->StopAudioTugging();
  SetShown(level->objTapToTug.Get(), false);
  // The losing branch makes the opponents dance, whichever way the player lost.
  if (level->Result() == LevelResult::Win) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayFxSound(SoundManager::Other::Tugging_Win);
    level->SetAniVictory(true);
    // The new ratio affects the next level only, since the manager reads it in Start. After a win
    // at 1 it stores 0.9, so the next zone is 180 units wide instead of 200.
    PlayerDataManager::SetRatioDiffGameTug(level->NextRatio(PlayerDataManager::GetRatioDiffGameTug()));
  } else {
    level->SetAniVictory(false);
  }
  eng::Log::Info("end game Tug");
  SlideOff(level->btnTime.Get());
  SlideOff(level->tugFreeze.Get());
  CountdownClock::StopAlarms();
}

}  // namespace game
