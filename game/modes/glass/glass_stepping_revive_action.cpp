// GlassSteppingReviveAction: placement, the rows cleared of bots, the hint and the restart.
#include "modes/glass/glass_stepping_revive_action.h"

#include <vector>

#include "eng/anim/animator.h"
#include "eng/core/object.h"
#include "eng/core/transform.h"
#include "flow/game_manager.h"
#include "modes/glass/glass.h"
#include "modes/glass/glass_bridge.h"
#include "modes/glass/glass_stepping_manager.h"
#include "modes/glass/gs_player.h"

namespace game {

// Puts a fallen player back on the bridge and waits for its next jump. Entering places and revives
// the player, moves the camera behind it, removes bots from its row and starts the glow. Each
// update then does nothing until the glow ends, drives the player itself, and asks the game
// manager to start the level as soon as the player is jumping.
GlassSteppingReviveAction::GlassSteppingReviveAction(FSMState* owner, eng::Transform* cameraStartPosition,
                                                     GlassBridge* bridge, GSPlayer* player)
    : FSMAction(owner), cameraStartPosition_(cameraStartPosition), glassBridge_(bridge), player_(player) {}

void GlassSteppingReviveAction::OnEnter() {
  FSMAction::OnEnter();
  GSPlayer* player = player_.Get();
  GlassBridge* bridge = glassBridge_.Get();
  if (!player || !bridge) return;
  // Read before Revive lowers the counter. After a fall at row 4, k is 5: the player is placed on
  // row 3, Revive makes the counter 4, and the next jump goes for row 4 again.
  const int k = player->NextGlassIndex();
  if (eng::Animator* a = player->Animator()) a->Rebind();
  eng::Transform* t = player->GetTransform();
  // A fall at row 0 gives k = 1, so there is no row behind and the start spot is used.
  Glass* back = k - 2 >= 0 ? bridge->NormalGlass(k - 2) : nullptr;
  if (back) {
    t->SetPosition(back->Center()->Position());
  } else if (bridge->StartPosition()) {
    t->SetPosition(bridge->StartPosition()->Position());
  }
  player->Revive();
  t->SetRotation(eng::kIdentity);
  if (eng::Transform* camera = GlassSteppingManager::Instance()
                                   ? GlassSteppingManager::Instance()->MainCameraTransform()
                                   : nullptr;
      camera && cameraStartPosition_) {
    const eng::Vec3 pose = cameraStartPosition_->Position();
    camera->SetPositionAndRotation({pose.x, pose.y, t->Position().z - 20.0f},
                                   cameraStartPosition_->Rotation());
  }
  // The bots on the row the player comes back to make room for it.
  if (LevelManager* level = GlassSteppingManager::Instance()) {
    // Copied as handles, so the loop does not depend on the level's own list staying unchanged
    // while bots are destroyed.
    std::vector<eng::Ref<Character>> others(level->Characters().begin(), level->Characters().end());
    for (const eng::Ref<Character>& ref : others) {
      auto* c = dynamic_cast<GSCharacter*>(ref.Get());
      // With k = 5 the player stands on row 3; a bot standing there has a counter of 4, and 4 + 1
      // matches.
      if (c && c != player && c->NextGlassIndex() + 1 == k) eng::Destroy(c->GetObject());
    }
  }
  bridge->Glow(k - 1);
}

void GlassSteppingReviveAction::OnUpdate() {
  FSMAction::OnUpdate();
  GSPlayer* player = player_.Get();
  GlassBridge* bridge = glassBridge_.Get();
  if (!player || (bridge && bridge->IsGlowing())) return;
  player->OnUpdate();
  if (player->IsJumping()) {
    if (GameManager* gm = GameManager::Instance()) gm->StartCurrentLevel();
  }
}

}  // namespace game
