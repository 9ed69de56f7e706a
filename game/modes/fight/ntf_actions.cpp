// The night-time fight's state actions.
#include "modes/fight/ntf_actions.h"

#include "data/player_data_manager.h"
#include "eng/core/object.h"
#include "eng/core/scene.h"
#include "eng/core/templates.h"
#include "eng/core/time.h"
#include "eng/core/transform.h"
#include "eng/core/world.h"
#include "eng/tween/transform_tweens.h"
#include "eng/ui/button.h"
#include "eng/ui/joystick.h"
#include "eng/ui/rect_transform.h"
#include "eng/ui/text.h"
#include "flow/game_manager.h"
#include "flow/game_ui.h"
#include "modes/fight/ntf_character.h"
#include "modes/fight/ntf_manager.h"
#include "modes/fight/ntf_player.h"
#include "modes/fight/ntf_snap.h"
#include "modes/object_switches.h"

namespace game {
namespace {

// Carries the night-time fight from waiting to play, to its end and through a revive. A push on
// the movement stick starts it, the in-game action ticks the clock and the contestants, the end
// action stops attacks and stages the result, and the revive action brings in a new player and
// starts the level again. They work on the same level manager. The attack flags and HUD positions
// that the end action changes are put back by the revive, so those two have to stay in step.
void PutAtX(eng::Component* c, float x) {
  if (auto* rect = c ? c->GetObject()->GetComponent<eng::RectTransform>() : nullptr)
    rect->SetAnchoredPositionX(x);
}

}  // namespace

// [SECTION] Preparation
bool NTFPreparationAction::CheckStartCondition() {
  eng::Joystick* stick = eng::Joystick::Find("Movement");
  return stick && stick->Distance() > 0.0f;
}

void NTFPreparationAction::OnExit() {
  PreparationAction::OnExit();
  GameManager* gm = GameManager::Instance();
  if (IGameUi* ui = gm ? gm->GetUi() : nullptr) ui->ActiveTutHand(false);
}

// [SECTION] In game
NTFInGameAction::NTFInGameAction(FSMState* owner, NTFManager* manager, float gameTime, eng::Text* txtTime,
                                 eng::Text* txtKillCount)
    : FSMAction(owner), manager_(manager), gameTime_(gameTime), txtKillCount_(txtKillCount) {
  clock_.SetText(txtTime);
}

void NTFInGameAction::OnEnter() {
  FSMAction::OnEnter();
  // A later entry of the same action keeps the clock as it stands. It also skips the joystick,
  // which OnExit switched off, so the revive action has to enable it itself.
  if (hasInitialized_) return;
  clock_.Reset(gameTime_);
  SetParentActive(clock_.Text(), true);
  SetParentActive(txtKillCount_.Get(), true);
  hasInitialized_ = true;
  SetMovementJoystickEnabled(true);
}

void NTFInGameAction::OnExit() {
  FSMAction::OnExit();
  SetParentActive(clock_.Text(), true);
  SetMovementJoystickEnabled(false);
  if (NTFManager* level = manager_.Get()) {
    if (NTFPlayer* p = level->Player()) p->SetIsCameraFollowing(false);
  }
  CountdownClock::StopAlarms();
}

void NTFInGameAction::SetGameTime(float seconds) {
  // Shifts the running clock by the difference instead of restarting it: going from 60 to 90 with
  // 45 s left gives 75. gameTime_ is replaced afterwards because the difference needs the old
  // value.
  clock_.Add(seconds - gameTime_);
  gameTime_ = seconds;
}

bool NTFInGameAction::UpdateTime() {
  return clock_.Tick(eng::Time::DeltaTime());
}

void NTFInGameAction::OnUpdate() {
  FSMAction::OnUpdate();
  NTFManager* level = manager_.Get();
  if (!level) return;
  if (!UpdateTime()) level->UpdateGameState();
  // Contestants may die during the walk: walk a copy.
  std::vector<eng::Ref<Character>> walk(level->Characters().begin(), level->Characters().end());
  for (const eng::Ref<Character>& ref : walk) {
    // The copy holds handles, so a contestant destroyed earlier in the same walk reads as null and
    // is skipped.
    if (Character* c = ref.Get()) c->OnUpdate();
  }
}

// [SECTION] End
NTFEndGameAction::NTFEndGameAction(FSMState* owner, NTFManager* manager,
                                   std::vector<eng::Ref<eng::Object>> turnOffObjects)
    : FSMAction(owner), manager_(manager), turnOffObjects_(std::move(turnOffObjects)) {}

void NTFEndGameAction::OnEnter() {
  FSMAction::OnEnter();
  NTFManager* level = manager_.Get();
  if (!level) return;
  for (Character* c : level->Characters()) {
    if (auto* n = dynamic_cast<NTFCharacter*>(c)) n->CanAttack = false;
  }
  PlayerDataManager::SetSurvivalCount(static_cast<int>(level->Characters().size()));
  NTFPlayer* player = level->Player();
  if (player) {
    player->SetIsCameraFollowing(false);
    player->Victory();
  }
  for (const eng::Ref<eng::Object>& o : turnOffObjects_) {
    if (o) o->SetActive(false);
  }
  // The player turns to zero rotation while the camera takes the opposite yaw of 180 degrees. Only
  // the camera's height is moved, to 8 units above the player: 9 for a player at height 1.
  if (level->Result() == LevelResult::Win && player) {
    eng::TweenRotate(player->GetTransform(), eng::Vec3(0.0f), 0.3f);
    if (eng::Transform* camera = level->MainCameraTransform()) {
      eng::TweenMoveY(camera, player->GetTransform()->Position().y + 8.0f, 1.5f).SetEase(eng::Ease::OutQuad);
      eng::TweenRotate(camera, eng::Vec3{16.0f, 180.0f, 0.0f}, 1.5f);
    }
  }
  PutAtX(level->btnTime.Get(), 145.0f);
  PutAtX(level->NtfSnap(), 145.0f);
}

// [SECTION] Revive
NTFReviveAction::NTFReviveAction(FSMState* owner, NTFManager* manager)
    : FSMAction(owner), manager_(manager) {}

void NTFReviveAction::OnEnter() {
  FSMAction::OnEnter();
  NTFManager* level = manager_.Get();
  if (!level) return;
  for (Character* c : level->Characters()) {
    if (auto* n = dynamic_cast<NTFCharacter*>(c)) n->CanAttack = true;
  }
  // The fallen player's pose is copied here because its object is destroyed further down. Without
  // one, the new player appears at the origin, unrotated.
  NTFPlayer* dead = level->FallenPlayer();
  eng::Vec3 at = dead ? dead->GetTransform()->Position() : eng::Vec3(0.0f);
  eng::Quat facing = dead ? dead->GetTransform()->Rotation() : eng::kIdentity;
  if (level->playerPrefab) {
    eng::Object* made = eng::Instantiate(*level->playerPrefab, at, facing);
    eng::Scene* scene = level->GetObject()->GetScene();
    // The new object may have been created in another scene, so it is moved to the one the level
    // belongs to.
    if (made && scene && made->GetScene() != scene) scene->GetWorld().MoveObjectToScene(made, *scene);
  }
  SetParentActive(level->txtKillCount.Get(), true);
  // Undoes the end action's shift to 145, for the time button only while it can still be pressed.
  if (eng::Button* b = level->btnTime.Get(); b && b->Interactable()) PutAtX(b, 0.0f);
  PutAtX(level->NtfSnap(), 0.0f);
  if (dead) eng::Destroy(dead->GetObject());
  SetMovementJoystickEnabled(true);
  if (GameManager* gm = GameManager::Instance()) gm->StartCurrentLevel();
}

}  // namespace game
