// CandyInGameAction: zoom, cutting input, clock and the exit.
#include "modes/candy/candy_in_game_action.h"
#include "data/game_layers.h"

#include "eng/core/object.h"
#include "eng/core/time.h"
#include "eng/input/input.h"
#include "eng/physics/collider.h"
#include "eng/physics/layer_mask.h"
#include "eng/physics/physics.h"
#include "eng/render/camera.h"
#include "eng/routine/delayed_call.h"
#include "eng/tween/transform_tweens.h"
#include "eng/ui/button.h"
#include "eng/ui/rect_transform.h"
#include "eng/ui/text.h"
#include "eng/ui/ui_tweens.h"
#include "flow/sound_manager.h"
#include "modes/candy/candy.h"
#include "modes/candy/candy_level_manager.h"
#include "modes/candy/candy_piece.h"
#include "modes/candy/candy_preparation_action.h"
#include "modes/candy/cutting_knife.h"
#include "ui/offer_slot.h"
#include "ui/ui_ulti.h"

namespace game {
namespace {

// Runs the cutting phase of the candy level: OnEnter fetches the picked candy, prepares needle,
// clock and offers, and starts the zoom; OnUpdate then reads the finger, ticks the clock and asks
// the level for a result, in that order. The two are joined by isDoneSettingUp_, which ZoomToCandy
// clears and the end of the lift sets; until then HitCandy ignores the finger. The result itself
// is kept by CandyLevelManager, and this action reports to it when the clock has run out.
void SetParentActive(eng::Component* c, bool active) {
  if (!c) return;
  eng::Transform* parent = c->GetTransform()->Parent();
  (parent ? parent->GetObject() : c->GetObject())->SetActive(active);
}

void SlideIn(eng::Button* button, float seconds) {
  // A used offer stays off screen when the state is entered again, because GrantExtraTime and
  // CandyLick::OnClick both make their button non-interactable.
  if (!button || !button->Interactable()) return;
  if (auto* rect = button->GetObject()->GetComponent<eng::RectTransform>())
    eng::TweenAnchorPosX(rect, hud::kOfferOnScreenX, seconds);
}

void SetChildActive(eng::Component* c, int index, bool active) {
  if (!c || c->GetTransform()->ChildCount() <= index) return;
  c->GetTransform()->GetChild(index)->GetObject()->SetActive(active);
}

eng::Camera* MainCamera(const CandyLevelManager* level) {
  eng::Transform* t = level ? level->MainCameraTransform() : nullptr;
  return t ? t->GetObject()->GetComponent<eng::Camera>() : nullptr;
}

}  // namespace

CandyInGameAction::CandyInGameAction(FSMState* owner, CandyLevelManager* level)
    : FSMAction(owner), level_(level) {
  if (!level) return;
  clock_.SetText(level->txtClock.Get());
  clock_.SetFastAlarm(true);
  // The pose's local position serves as an offset: with a candy at (2, 0, 0) and an offset of (0,
  // 3, -1), ZoomToCandy sends the camera to (2, 3, -1).
  if (eng::Transform* pose = level->cameraInGame.Get()) {
    cameraOffset_ = pose->LocalPosition();
    cameraEulerAngles_ = pose->LocalEulerAngles();
  }
}

void CandyInGameAction::OnEnter() {
  FSMAction::OnEnter();
  CandyLevelManager* level = Level();
  if (!level) return;
  pickedCandy_ = level->PreparationAction() ? level->PreparationAction()->PickedCandy() : nullptr;
  Candy* candy = pickedCandy_.Get();
  if (CuttingKnife* needle = level->knife.Get(); needle && candy) {
    eng::Transform* t = needle->GetTransform();
    // The needle becomes a sibling of the candy, not its child, so the later lift of the candy
    // does not carry the needle along.
    t->SetParent(candy->GetTransform()->Parent(), false);
    knifeRestPosition_ = t->Position();
    // Only x and z are shifted: a rest position of (10, 2, 3) puts the needle at (2, 2, -5).
    t->SetPosition(
        {knifeRestPosition_.x - kNeedleAway, knifeRestPosition_.y, knifeRestPosition_.z - kNeedleAway});
    // The target is set to the same spot, so the needle has nowhere to go until HitCandy finds a
    // point for it.
    needle->SetTargetPosition(t->Position());
  }
  ZoomToCandy();
  if (CuttingKnife* needle = level->knife.Get()) {
    needle->GetObject()->SetActive(true);
    needle->EnableTrail(false);
  }
  SetParentActive(level->txtClock.Get(), true);
  clock_.Reset(level->TotalGameTime());
  SetParentActive(level->txtTapToBreak.Get(), true);
  SlideIn(level->btnLick.Get(), kOfferSlideSeconds);
  SlideIn(level->btnTime.Get(), kOfferSlideSeconds);
  SetChildActive(level->btnLick.Get(), 1, true);
}

void CandyInGameAction::ZoomToCandy() {
  CandyLevelManager* level = Level();
  Candy* candy = pickedCandy_.Get();
  eng::Transform* camera = level ? level->MainCameraTransform() : nullptr;
  if (!candy) return;
  // Holds back HitCandy only; the clock keeps ticking in OnUpdate. The lift starts after 1.0 s and
  // takes 0.5 s, so cutting opens about 1.5 s after this, well after the 0.5 s camera move.
  isDoneSettingUp_ = false;
  if (camera) {
    eng::TweenMove(camera, candy->GetTransform()->Position() + cameraOffset_, kZoomSeconds);
    eng::TweenRotate(camera, cameraEulerAngles_, kZoomSeconds);
  }
  // The lid swings open while the camera comes down, so the candy is lifted out of an open tin.
  candy->Open();
  eng::Ref<Candy> ref(candy);
  eng::Ref<CandyLevelManager> owner(level);
  const float height = level->raiseHeight;
  eng::Invoke(
      level,
      [this, ref, owner, height] {
        // A second has passed since the call, so both handles are checked again. The level owns
        // this action, so a live owner also means that `this` may be used.
        if (!ref || !owner) return;
        eng::TweenLocalMoveY(ref->GetTransform(), height, kRaiseSeconds)
            .SetEase(eng::Ease::OutSine)
            .OnComplete([this, owner] {
              if (owner) isDoneSettingUp_ = true;
            });
      },
      kRaiseDelay);
}

void CandyInGameAction::HitCandy() {
  CandyLevelManager* level = Level();
  if (!level || !isDoneSettingUp_) return;
  CuttingKnife* needle = level->knife.Get();
  if (!eng::Input::PointerHeld()) {
    if (needle) needle->EnableTrail(false);
    return;
  }
  if (needle) needle->EnableTrail(true);
  SetParentActive(level->txtTapToBreak.Get(), false);
  eng::Camera* camera = MainCamera(level);
  if (!camera) return;
  const eng::ViewRay ray = camera->ScreenPointToRay(UIUlti::PointerOnScreen());
  eng::RaycastHit hit;
  // This ray only steers the needle, so it follows the finger across gaps between pieces too. The
  // plane is a trigger, hence Collide; with Ignore the ray would pass through it.
  if (needle && eng::Physics::Raycast(ray.origin, ray.direction, hit, kRayLength,
                                      eng::LayerMask::Bit(eng::layers::kWater),
                                      eng::QueryTriggerInteraction::Collide)) {
    needle->SetTargetPosition(hit.point);
  }
  // The second ray overwrites hit, so the needle's target has to be taken before it. It runs
  // without a needle as well, and pieces can then still crack.
  if (!eng::Physics::Raycast(ray.origin, ray.direction, hit, kRayLength,
                             eng::LayerMask::Bit(layers::kObjects), eng::QueryTriggerInteraction::Ignore))
    return;
  if (needle) needle->Poke();
  lastCollider_ = hit.collider;
  // A finger held on one piece gets here every frame; the IsCracked test keeps the piece from
  // being cracked twice.
  if (auto* piece = hit.GetObject()->GetComponent<CandyPiece>(); piece && !piece->IsCracked()) piece->Crack();
}

void CandyInGameAction::OnUpdate() {
  FSMAction::OnUpdate();
  CandyLevelManager* level = Level();
  if (!level) return;
  HitCandy();
  const bool running = clock_.Tick(eng::Time::DeltaTime());
  level->UpdateGameState();
  // Tested after UpdateGameState, so a win or loss found in the frame where the clock runs out
  // stands, and time-over counts only while nothing is decided.
  if (!running && level->Result() == LevelResult::NotDecided) {
    // The clock played the time-over sound as it reached zero.
    if (SoundManager* sound = SoundManager::Instance()) sound->StopSound(SoundManager::GameSound::ClockTick);
    level->OnTimeOver();
  }
}

void CandyInGameAction::SetTimeCountDown(float seconds) {
  // With ten seconds or more the alarms are re-armed; below that they stay as they are.
  if (seconds >= CountdownClock::kFasterAlarmSeconds) {
    // Add takes a difference: with 7 s left and 52 asked for, it is given 45.
    clock_.Add(seconds - clock_.Seconds());
  } else {
    clock_.SetSeconds(seconds);
  }
}

void CandyInGameAction::OnExit() {
  FSMAction::OnExit();
  ++exitCount_;
  CandyLevelManager* level = Level();
  if (level) {
    SetParentActive(level->txtClock.Get(), false);
    SetParentActive(level->txtTapToBreak.Get(), false);
    // HitCandy no longer runs after the exit to notice the finger lifting, so the trail is
    // switched off here.
    if (CuttingKnife* needle = level->knife.Get()) needle->EnableTrail(false);
  }
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayFxSound(SoundManager::GameSound::TimeOver);
  CountdownClock::StopAlarms();
}

}  // namespace game
