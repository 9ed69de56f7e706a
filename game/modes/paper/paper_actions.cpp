// The paper-hit level's game-state actions.
#include "modes/paper/paper_actions.h"

#include "eng/core/log.h"
#include "eng/core/object.h"
#include "eng/input/input_system.h"
#include "eng/ui/button.h"
#include "eng/ui/event_system.h"
#include "eng/ui/rect_transform.h"
#include "flow/game_manager.h"
#include "flow/sound_manager.h"
#include "modes/paper/level_paper_hit_controller.h"

namespace game {

// [SECTION] Preparation
PaperPrepareAction::PaperPrepareAction(FSMState* owner, LevelPaperHitController* manager)
    : FSMAction(owner), manager_(manager) {}

void PaperPrepareAction::OnEnter() {
  FSMAction::OnEnter();
  eng::Log::Info("paper Prepare Game");
  // Entering the state again makes it ready for a new first touch.
  touched_ = false;
  LevelPaperHitController* level = manager_.Get();
  if (!level) return;
  // The camera is set in one step, without a tween; if no pre-start pose is assigned it stays
  // where it is.
  if (eng::Transform* camera = level->MainCameraTransform(); camera && level->TransCameraPrestart) {
    camera->SetPositionAndRotation(level->TransCameraPrestart->Position(),
                                   level->TransCameraPrestart->Rotation());
  }
}

void PaperPrepareAction::OnUpdate() {
  FSMAction::OnUpdate();
  LevelPaperHitController* level = manager_.Get();
  const eng::InputSystem* input = eng::InputSystem::Get();
  // After the first accepted touch the rest is ignored. The camera needs 0.5 s to arrive, and a
  // second touch in that time would start the level twice.
  if (touched_ || !level || !input || !input->PointerPressed()) return;
  // Returns before touched_ is set, so a press on the display does not use up the first touch.
  if (const eng::EventSystem* events = eng::EventSystem::Current(); events && events->IsPointerOverUI())
    return;
  touched_ = true;
  if (eng::Object* prompt = level->ObjTextTapToPlay.Get()) prompt->SetActive(false);
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
  const int index = level->CurrentIndexSoldier;
  // A list too short for the index gives a null pose. MoveCamera then runs its callback at once,
  // so play still starts, just without the camera move.
  eng::Transform* pose = index < static_cast<int>(level->TransCameraTopDown.size())
                             ? level->TransCameraTopDown[static_cast<size_t>(index)].Get()
                             : nullptr;
  level->MoveCamera(pose, 0.5f, [] {
    if (GameManager* gm = GameManager::Instance()) gm->StartCurrentLevel();
  });
}

// [SECTION] Play
PaperInGameAction::PaperInGameAction(FSMState* owner, LevelPaperHitController* manager)
    : FSMAction(owner), manager_(manager) {}

void PaperInGameAction::OnEnter() {
  FSMAction::OnEnter();
  eng::Log::Info("paper in Game");
  if (LevelPaperHitController* level = manager_.Get()) {
    if (eng::Object* panel = level->ObjTextTime.Get()) panel->SetActive(true);
  }
}

void PaperInGameAction::OnUpdate() {
  FSMAction::OnUpdate();
  LevelPaperHitController* level = manager_.Get();
  // Once a result is decided, neither taps nor the clock have any effect.
  if (!level || level->Result() != LevelResult::NotDecided) return;
  // The power tap first: the aiming tap of this frame only opens the power bar.
  if (level->CurrentIngameState == IngameState::TAP_POWER) level->OnCheckPlayerTapPower();
  // The state is read afresh for each check: a power tap just above has already set
  // ACTION_HIT_PAPER, so aiming and the clock are both skipped in that frame.
  if (level->CurrentIngameState == IngameState::TAP_REGION_SAFE) level->OnCheckPlayerTapPaper();
  // Time runs during aiming and power alike, and running out in either one makes
  // OnUpdateTimeIngame force the throw.
  if (level->CurrentIngameState != IngameState::ACTION_HIT_PAPER) level->OnUpdateTimeIngame();
}

// [SECTION] The end
PaperEndGameAction::PaperEndGameAction(FSMState* owner, LevelPaperHitController* manager)
    : FSMAction(owner), manager_(manager) {}

void PaperEndGameAction::OnEnter() {
  FSMAction::OnEnter();
  eng::Log::Info("paper end Game");
  LevelPaperHitController* level = manager_.Get();
  if (!level) return;
  // Both helps are placed at x 145 directly, without the 0.1 s slide that SlideSlap uses during
  // play.
  if (eng::Button* b = level->btnTime.Get()) {
    if (auto* rect = b->GetObject()->GetComponent<eng::RectTransform>())
      rect->SetAnchoredPositionX(LevelPaperHitController::kOffScreenX);
  }
  if (eng::RectTransform* slap = level->paperSlapRectTransform.Get())
    slap->SetAnchoredPositionX(LevelPaperHitController::kOffScreenX);
}

}  // namespace game
