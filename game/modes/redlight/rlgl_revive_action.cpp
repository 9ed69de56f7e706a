// RLGLReviveAction: the new player at the death point (clear of hazards), and back to play.
#include "modes/redlight/rlgl_revive_action.h"

#include "eng/core/log.h"
#include "eng/core/object.h"
#include "eng/core/scene.h"
#include "eng/core/templates.h"
#include "eng/core/world.h"
#include "eng/ui/button.h"
#include "eng/ui/rect_transform.h"
#include "eng/ui/ui_image.h"
#include "flow/game_manager.h"
#include "modes/redlight/revive_spot.h"
#include "modes/redlight/rlgl_manager.h"
#include "modes/redlight/rlgl_player.h"

namespace game {

// Entering this state puts a new player at the stored death point, hands it to the level manager,
// resumes the level and brings the banners and offers back. The manager is resolved on entry, and
// if it is gone only the base entry runs.
RLGLReviveAction::RLGLReviveAction(FSMState* owner, RLGLManager* manager)
    : FSMAction(owner), manager_(manager) {}

void RLGLReviveAction::OnEnter() {
  FSMAction::OnEnter();
  RLGLManager* level = manager_.Get();
  if (!level) return;
  if (level->playerTemplate) {
    // Where it died, or the nearest ground there that the trap which killed it does not reach.
    const eng::Vec3 at = NearestClearSpot(level->PlayerDeadPos(), FieldHazardAreas(), level->FinishLineZ());
    eng::Object* made = eng::Instantiate(*level->playerTemplate, at, eng::kIdentity);
    // The new player belongs to the level's scene, so it goes when the level is unloaded.
    eng::Scene* scene = level->GetObject()->GetScene();
    if (made && scene && made->GetScene() != scene) scene->GetWorld().MoveObjectToScene(made, *scene);
    if (auto* player = made ? made->GetComponent<RLGLPlayer>() : nullptr) level->SetRevivedPlayer(player);
  } else {
    eng::Log::Error("RLGLReviveAction: no player template to revive");
  }
  if (GameManager* gm = GameManager::Instance()) gm->StartCurrentLevel();
  SetLightBannerShown(level->imgGreenLight.Get(), true);
  SetLightBannerShown(level->imgRedLight.Get(), true);
  if (eng::Button* b = level->btnTime.Get(); b && b->Interactable()) {
    if (auto* rect = b->GetObject()->GetComponent<eng::RectTransform>()) rect->SetAnchoredPositionX(0.0f);
  }
  if (eng::RectTransform* rect = level->dollExplosion.Get()) rect->SetAnchoredPositionX(0.0f);
}

}  // namespace game
