// CandyReviveAction: the repair and the way back into play.
#include "modes/candy/candy_revive_action.h"

#include <algorithm>

#include "eng/core/object.h"
#include "eng/tween/tween.h"
#include "eng/ui/button.h"
#include "eng/ui/rect_transform.h"
#include "flow/game_manager.h"
#include "modes/candy/candy.h"
#include "modes/candy/candy_character.h"
#include "modes/candy/candy_in_game_action.h"
#include "modes/candy/candy_level_manager.h"
#include "ui/offer_slot.h"

namespace game {

// Puts a candy level back into play in one pass on entry. The candy, camera, in-game action,
// result and character are restored first and the level is started after them, so play resumes on
// a finished setup. Without a level manager nothing happens; other missing parts skip only the
// steps that use them.
CandyReviveAction::CandyReviveAction(FSMState* owner, CandyLevelManager* level)
    : FSMAction(owner), level_(level) {}

void CandyReviveAction::OnEnter() {
  FSMAction::OnEnter();
  CandyLevelManager* level = level_.Get();
  if (!level) return;
  Candy* candy = level->PickedCandy();
  const CandyTemplate* drawn = level->DrawnTemplate();
  if (candy) {
    if (eng::Transform* box = candy->GetTransform()->Parent()) box->GetObject()->SetActive(true);
    if (drawn && drawn->model) candy->Fix(*drawn->model);
  }
  CandyInGameAction* inGame = level->InGameAction();
  if (eng::Transform* camera = level->MainCameraTransform(); camera && candy && inGame) {
    // A tween still running on the camera would overwrite the pose set below.
    eng::KillTweensOf(camera);
    camera->SetPosition(candy->GetTransform()->Position() + inGame->CameraOffset());
    if (eng::Transform* pose = level->cameraInGame.Get()) camera->SetEulerAngles(pose->LocalEulerAngles());
  }
  // Raises a low clock without cutting a higher one: 3 s left becomes 10, while 25 s stays 25.
  if (inGame) inGame->SetTimeCountDown(std::max(inGame->TimeCountDown(), 10.0f));
  GameManager* gm = GameManager::Instance();
  if (gm && inGame) gm->GameStateController().InGameState()->AddAction(inGame);
  level->ResetLevelState();
  level->SetResultShown(false);
  if (CandyCharacter* player = level->player.Get()) {
    if (player->IsDead()) player->Revive();
    player->GetObject()->SetActive(false);
  }
  if (gm) gm->StartCurrentLevel();
  // The button returns to the screen only while it can still be pressed.
  if (eng::Button* b = level->btnTime.Get(); b && b->Interactable()) {
    if (auto* rect = b->GetObject()->GetComponent<eng::RectTransform>())
      rect->SetAnchoredPositionX(hud::kOfferOnScreenX);
  }
}

}  // namespace game
