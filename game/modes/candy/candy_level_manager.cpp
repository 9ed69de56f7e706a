// CandyLevelManager: creation of the actions, the offers, the result and its show, and removal.
#include "modes/candy/candy_level_manager.h"

#include "characters/camera_controller.h"
#include "data/level_type.h"
#include "data/player_data_manager.h"
#include "eng/anim/animator.h"
#include "eng/audio/audio_source.h"
#include "eng/core/object.h"
#include "eng/physics/layer_mask.h"
#include "eng/physics/physics.h"
#include "eng/physics/rigidbody.h"
#include "eng/render/camera.h"
#include "eng/routine/wait.h"
#include "eng/tween/transform_tweens.h"
#include "eng/ui/button.h"
#include "eng/ui/rect_transform.h"
#include "flow/fsm_state.h"
#include "flow/game_manager.h"
#include "flow/sound_manager.h"
#include "modes/candy/candy.h"
#include "modes/candy/candy_character.h"
#include "modes/candy/candy_in_game_action.h"
#include "modes/candy/candy_piece.h"
#include "modes/candy/candy_preparation_action.h"
#include "modes/candy/candy_revive_action.h"
#include "modes/candy/cutting_knife.h"
#include "modes/finale/soldier.h"
#include "modes/object_switches.h"
#include "services/ad_manager.h"
#include "ui/offer_slot.h"

namespace game {
namespace {

// Controls a candy level from load to result. Awake builds the three actions, hands them to the
// game's states and sets the opening scene; OnDestroy takes them out again and restores the
// collision matrix. During play the in-game action calls UpdateGameState and OnTimeOver, and both
// end in SetResult, which stores the result and starts the OnLevelResultChange routine that plays
// the ending and calls EndGame. The extra-time offer runs beside this, from OnClickBtnTime to
// GrantExtraTime, and changes the clock through the in-game action.
void JumpOffScreen(eng::Button* button) {
  if (!button) return;
  if (auto* rect = button->GetObject()->GetComponent<eng::RectTransform>()) {
    // A slide still running would go on writing the position and pull the button back on screen.
    eng::KillTweensOf(rect);
    rect->SetAnchoredPositionX(hud::kOfferOffScreenX);
  }
}

}  // namespace

// Constructor and destructor are defined here because the unique_ptr members need the complete
// action types, which the header only forward-declares.
CandyLevelManager::CandyLevelManager() = default;
CandyLevelManager::~CandyLevelManager() = default;

CandyLevelManager* CandyLevelManager::Instance() {
  return dynamic_cast<CandyLevelManager*>(LevelManager::Instance());
}

// [SECTION] Creation, start and removal
void CandyLevelManager::Awake() {
  LevelManager::Awake();
  // Loose pieces fall past the intact ones and each other (they would jostle in the slab's hairline
  // gaps); the matrix is the whole game's, so it is put back when the level goes.
  for (size_t i = 0; i < kLooseIgnores.size(); ++i) {
    const auto [a, b] = kLooseIgnores[i];
    // The old setting is saved before it is changed, so a pair that was already ignored before the
    // level stays ignored after OnDestroy.
    looseIgnoredBefore_[i] = eng::Physics::GetIgnoreLayerCollision(a, b);
    eng::Physics::IgnoreLayerCollision(a, b, true);
  }
  if (eng::AudioSource* bgm = BGMAudioSource.Get()) bgm->Stop();
  GameManager* gm = GameManager::Instance();
  FSMState* preparation = gm ? gm->GameStateController().PreparationState() : nullptr;
  FSMState* inGame = gm ? gm->GameStateController().InGameState() : nullptr;
  FSMState* revive = gm ? gm->GameStateController().ReviveGameState() : nullptr;
  candyPreparationAction_ = std::make_unique<CandyPreparationAction>(preparation, this);
  candyInGameAction_ = std::make_unique<CandyInGameAction>(inGame, this);
  candyReviveAction_ = std::make_unique<CandyReviveAction>(revive, this);
  // The states receive plain pointers while the level keeps ownership, so OnDestroy has to remove
  // the actions before the unique_ptrs free them.
  if (preparation) preparation->AddAction(candyPreparationAction_.get());
  if (inGame) inGame->AddAction(candyInGameAction_.get());
  if (revive) revive->AddAction(candyReviveAction_.get());

  if (eng::Transform* camera = MainCameraTransform()) {
    // Following is turned off so that the rig does not work against the poses and tweens this
    // level gives the camera.
    if (auto* rig = camera->GetObject()->GetComponent<CameraController>()) rig->SetIsFollowing(false);
    if (eng::Transform* pose = cameraOnStart.Get()) {
      camera->SetPosition(pose->Position());
      camera->SetRotation(pose->Rotation());
    }
  }
  if (CuttingKnife* needle = knife.Get()) needle->GetObject()->SetActive(false);
  if (CandyCharacter* p = player.Get()) {
    SetPlayer(p);
    // The character stays hidden through choosing and cutting; OnLevelResultChange switches it on
    // for the ending.
    p->GetObject()->SetActive(false);
  }
  if (!NeedToWatchAds()) SetChildActive(btnTime.Get(), 0, false);
  if (eng::Button* b = btnTime.Get()) {
    b->onClick.Add(this, [this] { OnClickBtnTime(); });
  }
  SetChildActive(btnLick.Get(), 1, false);
}

void CandyLevelManager::Start() {
  LevelManager::Start();
  if (GameManager* gm = GameManager::Instance()) gm->ShowInterStartGame(kPlacementStart, LevelType::Candy);
}

void CandyLevelManager::OnDestroy() {
  LevelManager::OnDestroy();
  for (size_t i = 0; i < kLooseIgnores.size(); ++i)
    eng::Physics::IgnoreLayerCollision(kLooseIgnores[i].first, kLooseIgnores[i].second,
                                       looseIgnoredBefore_[i]);
  if (GameManager* gm = GameManager::Instance()) {
    GameFSM& fsm = gm->GameStateController();
    if (candyPreparationAction_) fsm.PreparationState()->RemoveAction(candyPreparationAction_.get());
    if (candyInGameAction_) fsm.InGameState()->RemoveAction(candyInGameAction_.get());
    if (candyReviveAction_) fsm.ReviveGameState()->RemoveAction(candyReviveAction_.get());
  }
  // The camera can belong to the game manager and outlive the level, so no tween started here may
  // be left on it.
  if (eng::Transform* camera = MainCameraTransform()) eng::KillTweensOf(camera);
}

// [SECTION] Properties
const CandyTemplate* CandyLevelManager::DrawnTemplate() const {
  return candyPreparationAction_ ? candyPreparationAction_->DrawnTemplate() : nullptr;
}

Candy* CandyLevelManager::PickedCandy() const {
  return candyPreparationAction_ ? candyPreparationAction_->PickedCandy() : nullptr;
}

eng::Transform* CandyLevelManager::MainCameraTransform() const {
  if (GameManager* gm = GameManager::Instance()) {
    if (eng::Component* c = gm->MainCamera()) return c->GetTransform();
  }
  eng::Camera* camera = eng::Camera::Main();
  return camera ? camera->GetTransform() : nullptr;
}

bool CandyLevelManager::NeedToWatchAds() const {
  return PlayerDataManager::GetLevelAds(LevelType::Candy);
}

// [SECTION] The result
bool CandyLevelManager::IsRevivable() {
  // The comparison is strict: 5.1 s left allows a revive, exactly 5 s does not, and a loss by
  // time-over never does unless the clock is raised again.
  return candyInGameAction_ && candyInGameAction_->TimeCountDown() > kReviveMinSeconds;
}

LevelResult CandyLevelManager::UpdateGameState() {
  Candy* candy = PickedCandy();
  // A decided result is never recomputed here, and before a candy is picked there is nothing to
  // judge.
  if (result_ != LevelResult::NotDecided || !candy) return result_;
  if (candy->IsCrackedInside()) {
    SetResult(LevelResult::Lose);
  } else if (candy->IsCrackedAllOutside()) {
    SetResult(LevelResult::Win);
  }
  return result_;
}

// Once a result is accepted, later ones are dropped while its show runs and afterwards, until
// SetResultShown(false) clears the flag.
void CandyLevelManager::SetResult(LevelResult result) {
  if (result == LevelResult::NotDecided || IsShowingResult()) return;
  // Stored before the routine starts, because the routine reads result_ in its first line and
  // again to choose the ending.
  result_ = result;
  resultShow_ = eng::StartRoutine(this, OnLevelResultChange());
}

void CandyLevelManager::OnTimeOver() {
  SetResult(LevelResult::Lose);
}

eng::Routine CandyLevelManager::OnLevelResultChange() {
  if (result_ == LevelResult::NotDecided) co_return;
  // Set at the start and left set, so IsShowingResult stays true after the routine has finished.
  resultShown_ = true;
  if (eng::AudioSource* bgm = BGMAudioSource.Get()) bgm->Stop();
  // Taking the action out of the current state runs its exit; it must not run a second time here.
  if (GameManager* gm = GameManager::Instance(); gm && candyInGameAction_)
    gm->GameStateController().InGameState()->RemoveAction(candyInGameAction_.get());
  co_await eng::WaitSeconds(kResultPause);

  for (const auto& box : boxes) {
    if (eng::Object* o = box.Get()) o->SetActive(false);
  }
  if (CuttingKnife* needle = knife.Get()) needle->GetObject()->SetActive(false);
  eng::Transform* camera = MainCameraTransform();
  if (eng::Transform* pose = cameraEndGame.Get(); camera && pose) {
    // Move and turn share one duration and easing, so the camera reaches its place and its angle
    // together.
    eng::TweenMove(camera, pose->Position(), kZoomPoseSeconds).SetEase(eng::Ease::OutSine);
    eng::TweenRotate(camera, pose->Rotation(), kZoomPoseSeconds).SetEase(eng::Ease::OutSine);
  }
  // Held as a handle because the routine sleeps several times below and the character may be gone
  // when it wakes.
  eng::Ref<CandyCharacter> character(player.Get());
  if (CandyCharacter* p = character.Get()) p->GetObject()->SetActive(true);
  // The character was only just switched on; it gets one frame before it is shot or told to
  // celebrate.
  co_await eng::NextFrame();

  eng::Ref<Candy> candy(PickedCandy());
  if (Candy* c = candy.Get()) c->HideAllCracked(true);
  JumpOffScreen(btnTime.Get());
  JumpOffScreen(btnLick.Get());

  if (result_ == LevelResult::Lose) {
    // The loss is reported only after the whole shooting scene has been awaited.
    co_await CandyCharacter::ShotByGuard(character, eng::Ref<Soldier>(soldier.Get()), kLoseAimSeconds,
                                         kShotToHitSeconds, kHeadImpulse);
    EndGame(LevelResult::Lose);
  } else {
    if (CandyCharacter* p = character.Get()) {
      p->Victory();
      p->GetTransform()->SetEulerAngles({0, 0, 0});
      if (Candy* c = candy.Get(); c && p->Head()) {
        c->MakeKeepsake();
        eng::Transform* t = c->GetTransform();
        // The new parent comes first, since the position, angles and scale below are relative to
        // the head. It also takes the candy out of its box, which was switched off above.
        t->SetParent(p->Head()->GetTransform(), false);
        t->SetLocalPosition(candyOnHeadPosition);
        t->SetLocalEulerAngles(candyOnHeadAngles);
        t->SetLocalScale(eng::Vec3(candyOnHeadScale));
      }
    }
    // A win ends about 0.8 s after it is decided: 0.3 s pause, one frame and this 0.5 s, by which
    // time the 0.5 s camera move is about done.
    co_await eng::WaitSeconds(kWinHoldSeconds);
    EndGame(LevelResult::Win);
  }
}

// [SECTION] Extra time
void CandyLevelManager::OnClickBtnTime() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayFxSound(SoundManager::GameSound::TimeBonus);
  if (!NeedToWatchAds()) {
    GrantExtraTime();
    return;
  }
  // The video can finish after the level has been removed, so the callback holds a handle and not
  // a bare `this`.
  eng::Ref<CandyLevelManager> self(this);
  if (AdManager* ads = AdManager::Instance()) {
    ads->ShowAdsRewardWithPopup(
        [self](int) {
          if (self) self->GrantExtraTime();
        },
        kPlacementMoreTime, true);
  }
}

void CandyLevelManager::GrantExtraTime() {
  eng::Button* button = btnTime.Get();
  // A button that is no longer interactable marks the time as granted, so a second press or a late
  // video callback adds nothing.
  if (button && !button->Interactable()) return;
  // The time is added before the length doubles: with 12 s left and a length of 45, the clock goes
  // to 57 and the length to 90. In the other order it would gain 90.
  if (candyInGameAction_)
    candyInGameAction_->SetTimeCountDown(candyInGameAction_->TimeCountDown() + totalGameTime);
  totalGameTime *= 2.0f;
  if (button) {
    button->SetInteractable(false);
    JumpOffScreen(button);
  }
}

}  // namespace game
