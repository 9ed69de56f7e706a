// LevelPaperHitController: creation, the two taps, the outcome, the walk on, the clock and the helps.
#include "modes/paper/level_paper_hit_controller.h"

#include <cmath>

#include "characters/camera_controller.h"
#include "data/level_type.h"
#include "data/player_data_manager.h"
#include "eng/anim/animator.h"
#include "eng/core/log.h"
#include "eng/core/object.h"
#include "eng/core/random.h"
#include "eng/core/time.h"
#include "eng/input/input_system.h"
#include "eng/physics/rigidbody.h"
#include "eng/render/camera.h"
#include "eng/tween/transform_tweens.h"
#include "eng/tween/tween.h"
#include "eng/tween/tween_sequence.h"
#include "eng/ui/button.h"
#include "eng/ui/event_system.h"
#include "eng/ui/rect_transform.h"
#include "eng/ui/ui_image.h"
#include "eng/ui/ui_tweens.h"
#include "flow/game_manager.h"
#include "flow/sound_manager.h"
#include "modes/paper/character_paper_hit.h"
#include "modes/paper/force_bar_paper.h"
#include "modes/paper/paper_actions.h"
#include "modes/paper/soldier_paper.h"
#include "services/rewarded_offer.h"
#include "ui/offer_slot.h"

namespace game {
namespace {

// The shot's push on the player's head.
constexpr float kShotImpulse = 23.0f;
// The slap's push on the guard.
constexpr float kSlapPush = 1.0f;

void SetShown(eng::Object* o, bool shown) {
  if (o) o->SetActive(shown);
}

void SetShown(eng::Component* c, bool shown) {
  if (c) c->GetObject()->SetActive(shown);
}

void PlaySound(SoundManager::GameSound s) {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayFxSound(s);
}

// Turns a negative or too large index into null, so the per-guard lists may differ in length and
// callers test just the pointer.
template <typename T>
T* At(const std::vector<eng::Ref<T>>& list, int index) {
  if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
  return list[static_cast<size_t>(index)].Get();
}

// The count must exceed the index: index 1 needs at least two children, otherwise nothing happens.
void SetChildActive(eng::Component* c, int index, bool active) {
  if (c && c->GetTransform()->ChildCount() > index)
    c->GetTransform()->GetChild(index)->GetObject()->SetActive(active);
}

}  // namespace

// The window is a square, not a circle: with 200, the corner (200, -200) is inside and (201, 0) is
// outside.
bool IsPointInWindow(eng::Vec2 pos, float window) {
  return pos.x >= -window && pos.x <= window && pos.y >= -window && pos.y <= window;
}

LevelPaperHitController::LevelPaperHitController() {
  SetCallbacks(0);
}

LevelPaperHitController::~LevelPaperHitController() = default;

LevelPaperHitController* LevelPaperHitController::Instance() {
  return dynamic_cast<LevelPaperHitController*>(LevelManager::Instance());
}

// Runs `f` on the level after a delay. The call is tied to the level twice: SetTarget lets
// OnDestroy kill it, and the handle is tested before `f` runs.
template <typename F>
void LevelPaperHitController::After(float seconds, F&& f) {
  eng::Ref<LevelPaperHitController> self(this);
  eng::DelayedCall(seconds, [self, f = std::forward<F>(f)]() mutable {
    if (self) f(*self);
  }).SetTarget(this);
}

// [SECTION] Creation, start and removal
void LevelPaperHitController::Awake() {
  if (GameManager* gm = GameManager::Instance()) {
    GameFSM& fsm = gm->GameStateController();
    // The level owns the three actions while the states are handed raw pointers, so OnDestroy has
    // to remove them before the unique_ptrs free them.
    inGameAction_ = std::make_unique<PaperInGameAction>(fsm.InGameState(), this);
    fsm.InGameState()->AddAction(inGameAction_.get());
    prepareAction_ = std::make_unique<PaperPrepareAction>(fsm.PreparationState(), this);
    fsm.PreparationState()->AddAction(prepareAction_.get());
    endGamelAction_ = std::make_unique<PaperEndGameAction>(fsm.EndGameState(), this);
    fsm.EndGameState()->AddAction(endGamelAction_.get());
  }
  LevelManager::Awake();
  // The leg time comes from the stored value, so the quickening done by StepDifficulty carries
  // over into this level.
  timeMovePoint = PlayerDataManager::GetTimeMovePointPaperHit();
  if (eng::Button* b = btnTime.Get()) {
    b->onClick.Add(this, [this] { OnClickBtnTime(); });
  }
  SetChildActive(paperSlapRectTransform.Get(), 1, false);
  SetShown(uiForebarPlayer.Get(), false);
  ShowAim(false);
  clock_.SetText(txtTime.Get());
  clock_.Reset(gameCountDownTime);
}

void LevelPaperHitController::Start() {
  if (CharacterPaperHit* player = paperCharacter.Get()) {
    SetPlayer(player);
    if (eng::Transform* spot = At(ListTransPosPlayers, CurrentIndexSoldier)) {
      player->GetTransform()->SetPositionAndRotation(spot->Position(), spot->Rotation());
    }
  }
  if (GameManager* gm = GameManager::Instance()) {
    // This level poses the camera itself through MoveCamera, so the rig must not follow a target
    // at the same time.
    if (auto* rig = dynamic_cast<CameraController*>(gm->MainCamera())) rig->SetIsFollowing(false);
    gm->OnLevelFinishedLoading(this);
    gm->ShowInterStartGame("start_mode_paper", LevelType::Paper);
  }
}

void LevelPaperHitController::OnDestroy() {
  LevelManager::OnDestroy();
  if (GameManager* gm = GameManager::Instance()) {
    GameFSM& fsm = gm->GameStateController();
    // The actions exist only if a GameManager was there in Awake, hence the test of each pointer.
    if (inGameAction_) fsm.InGameState()->RemoveAction(inGameAction_.get());
    if (prepareAction_) fsm.PreparationState()->RemoveAction(prepareAction_.get());
    if (endGamelAction_) fsm.EndGameState()->RemoveAction(endGamelAction_.get());
  }
  // Tweens are killed by target. This one covers the After calls and the walk to the next guard;
  // the point, the camera and the player are targets of their own.
  eng::KillTweensOf(this);
  if (eng::RectTransform* point = rectPointToHit.Get()) eng::KillTweensOf(point);
  if (eng::Transform* camera = MainCameraTransform()) eng::KillTweensOf(camera);
  if (CharacterPaperHit* player = paperCharacter.Get()) eng::KillTweensOf(player->GetTransform());
}

// [SECTION] Properties
SoldierPaper* LevelPaperHitController::CurrentSoldier() const {
  return At(soldiers, CurrentIndexSoldier);
}

eng::Object* LevelPaperHitController::CurrentPaperRed() const {
  return At(ListObjPaperReds, CurrentIndexSoldier);
}

eng::Vec2 LevelPaperHitController::PointPosition() const {
  const eng::RectTransform* point = rectPointToHit.Get();
  // Without a point the position reads as the centre, which counts as inside the window.
  return point ? point->AnchoredPosition() : eng::Vec2(0.0f);
}

bool LevelPaperHitController::NeedToWatchAds() const {
  return PlayerDataManager::GetLevelAds(LevelType::Paper);
}

eng::Transform* LevelPaperHitController::MainCameraTransform() const {
  // The rig's camera comes first, and the engine's main camera is the fallback. The result may
  // still be null.
  if (GameManager* gm = GameManager::Instance()) {
    if (auto* rig = dynamic_cast<CameraController*>(gm->MainCamera()); rig && rig->Camera())
      return rig->Camera()->GetTransform();
  }
  eng::Camera* camera = eng::Camera::Main();
  return camera ? camera->GetTransform() : nullptr;
}

// Position and rotation run as two tweens of equal length, and `done` hangs on the rotation alone
// so that it runs once.
void LevelPaperHitController::MoveCamera(eng::Transform* pose, float seconds, std::function<void()> done) {
  eng::Transform* camera = MainCameraTransform();
  if (!camera || !pose) {
    // With no camera or no pose the callback still runs, at once, because the throw, the walk and
    // the start of play all continue from it.
    if (done) done();
    return;
  }
  eng::TweenMove(camera, pose->Position(), seconds);
  eng::TweenRotate(camera, pose->Rotation(), seconds).OnComplete([done = std::move(done)] {
    if (done) done();
  });
}

bool LevelPaperHitController::TouchBegan() {
  const eng::InputSystem* input = eng::InputSystem::Get();
  if (!input || !input->PointerPressed()) return false;
  const eng::EventSystem* events = eng::EventSystem::Current();
  // Without an event system no display can catch the press, so it counts as a touch on the field.
  return !events || !events->IsPointerOverUI();
}

void LevelPaperHitController::ShowAim(bool shown) {
  SetShown(crosshair.Get(), shown);
  SetShown(imgPoint.Get(), shown);
}

void LevelPaperHitController::SlideSlap(float x) {
  if (eng::RectTransform* slap = paperSlapRectTransform.Get()) eng::TweenAnchorPosX(slap, x, kSlideSeconds);
}

// [SECTION] A throw
void LevelPaperHitController::StartLevel() {
  LevelManager::StartLevel();
  ShowAim(true);
  // Each throw starts with the point at the centre, wherever the last tap stopped it.
  if (eng::RectTransform* point = rectPointToHit.Get()) point->SetAnchoredPosition({0.0f, 0.0f});
  SlideSlap(kOnScreenX);
  SetChildActive(paperSlapRectTransform.Get(), 1, true);
  MovePointToHit();
  // Both results are cleared before the forced throw below, which sets them to true. Clearing them
  // afterwards would turn that throw into a loss.
  isHitSucceed = false;
  isPowerSucceed = false;
  if (ForceBarPaper* bar = uiForebarPlayer.Get()) bar->Setup();
  // Once the clock has run out every throw is made for the player as soon as its aiming begins.
  if (timeUp_) ForceThrow();
}

// Sends the point out to one side and back, then calls itself for the next draw. With an offset of
// 420 and a leg of 0.5 s, a draw of 1 takes it to (420, 0) and back in one second, leaving the 200
// window on the way.
void LevelPaperHitController::MovePointToHit() {
  eng::RectTransform* point = rectPointToHit.Get();
  if (!point) return;
  const float o = offsetMovePointToHit;
  const std::array<eng::Vec2, 4> targets{eng::Vec2{-o, 0}, eng::Vec2{o, 0}, eng::Vec2{0, -o},
                                         eng::Vec2{0, o}};
  // The draw is used directly as an index into four targets, so it has to stay within 0 to 3.
  const eng::Vec2 target = targets[static_cast<size_t>(eng::Random::Global().Range(0, 4))];
  eng::Ref<LevelPaperHitController> self(this);
  // The whole sequence is targeted at the point, so KillTweensOf(point) stops both legs and the
  // restart that would follow them.
  eng::Sequence()
      .Append(eng::TweenAnchorPos(point, target, timeMovePoint))
      .Append(eng::TweenAnchorPos(point, {0.0f, 0.0f}, timeMovePoint))
      .OnComplete([self] {
        if (!self) return;
        eng::Log::Debug("Move Point completed");
        // The loop lives only as long as the point's image is visible; once ShowAim(false) has
        // run, no further leg is started.
        if (eng::UIImage* img = self->imgPoint.Get(); img && img->GetObject()->ActiveInHierarchy())
          self->MovePointToHit();
      })
      .SetTarget(point);
}

void LevelPaperHitController::OnCheckPlayerTapPaper() {
  const bool inside = IsPointInWindow(PointPosition(), kWindow);
  if (TouchBegan()) {
    PlaySound(SoundManager::GameSound::Power_Click);
    // The result is latched at the moment of the tap and read much later, through IsWin, when the
    // throw has played out.
    isHitSucceed = inside;
    if (eng::RectTransform* point = rectPointToHit.Get()) eng::KillTweensOf(point);
    ShowAim(false);
    SetShown(uiForebarPlayer.Get(), true);
    SetShown(paperCharacter.Get(), true);
    // Hands the following frames to OnCheckPlayerTapPower, which PaperInGameAction picks by this
    // state.
    CurrentIngameState = IngameState::TAP_POWER;
  }
  if (eng::UIImage* img = imgPoint.Get()) img->SetColor(pointColors[inside ? 0 : 1]);
}

void LevelPaperHitController::OnCheckPlayerTapPower() {
  ForceBarPaper* bar = uiForebarPlayer.Get();
  // The bar moves before the touch is read, so a tap is judged at this frame's position. At speed
  // 1 the fill takes one second from 0 to 1, or 730 units of marker travel with the default bound.
  if (bar) bar->OnUpdatePower(1.0f);
  if (!TouchBegan()) return;
  PlaySound(SoundManager::GameSound::Power_Click);
  // A missing bar counts as a failed power tap.
  isPowerSucceed = bar && bar->IsEnoughPower();
  SetShown(bar, false);
  // This state shuts out both taps and also stops the clock, so the camera move and the animation
  // cost the player no time.
  CurrentIngameState = IngameState::ACTION_HIT_PAPER;
  SlideSlap(kOffScreenX);
  eng::Ref<LevelPaperHitController> self(this);
  MoveCamera(At(TransCameraHitPaper, CurrentIndexSoldier), 0.8f, [self] {
    if (self) self->OnStartActionPlayerHit();
  });
}

// Tapped and forced throws meet here, and from this point on they differ only in the two result
// flags.
void LevelPaperHitController::OnStartActionPlayerHit() {
  CountdownClock::StopAlarms();
  SlideSlap(kOffScreenX);
  if (CharacterPaperHit* player = paperCharacter.Get()) {
    if (eng::Animator* a = player->Animator()) a->SetTrigger("HitPaper");
  }
  // The outcome is not decided by the animation: WaitFinished reads the flags after a fixed 1.5 s.
  After(kOutcomeDelay, [](LevelPaperHitController& level) { level.WaitFinished(); });
}

// Sends the throw one of three ways: a loss, a win that goes straight to the next guard, or a win
// with a run up to the guard and a slap.
void LevelPaperHitController::WaitFinished() {
  if (!IsWin()) {
    Lose();
    return;
  }
  StepDifficulty();
  if (SkipSlap) {
    // The skip is used up by one throw, so the next win slaps again unless it is set anew.
    SkipSlap = false;
    NextSoldier();
    return;
  }
  CharacterPaperHit* player = paperCharacter.Get();
  if (!player) return;
  if (eng::Animator* a = player->Animator()) a->SetBool("Run", true);
  eng::Ref<LevelPaperHitController> self(this);
  eng::TweenMoveX(player->GetTransform(), slapX, 0.5f).OnComplete([self] {
    if (self) self->ActionSlap();
  });
}

void LevelPaperHitController::StepDifficulty() {
  // With a step of 0.1 a stored 0.8 becomes 0.7, while 0.55 would become 0.45, below the 0.5
  // limit, and starts over at 1. ForceBarPaper::Setup reads the stored value at the next throw.
  const float ratio = PlayerDataManager::GetRatioDiffGamePaperHit() - RatioUpDiffLevel;
  PlayerDataManager::SetRatioDiffGamePaperHit(ratio < kMinRatio ? 1.0f : ratio);
  timeMovePoint -= 0.05f;
  // A leg of 0.27 s would drop to 0.22, below 0.25, and goes back to 0.5. That is also the value
  // at which ForceBarPaper::Setup leaves the zone standing still.
  if (timeMovePoint < minTimeMove) timeMovePoint = kDefaultTimeMovePoint;
  PlayerDataManager::SetTimeMovePointPaperHit(timeMovePoint);
}

void LevelPaperHitController::Lose() {
  SetShown(ObjTextTime.Get(), false);
  CharacterPaperHit* player = paperCharacter.Get();
  if (player) {
    if (eng::Animator* a = player->Animator()) a->SetTrigger("Lose");
  }
  // The loss plays in two nested delays: after 0.5 s the guard aims and the camera moves, and 1 s
  // later the shot falls. EndGame waits for the inner one, so the result is set only once the shot
  // has been fired.
  After(0.5f, [](LevelPaperHitController& level) {
    SoldierPaper* soldier = level.CurrentSoldier();
    if (soldier) {
      if (eng::Animator* a = soldier->GetAnimator()) a->SetBool("PrepareToAttack", true);
      if (CharacterPaperHit* p = level.paperCharacter.Get()) soldier->Aim(p->GetTransform()->Position());
    }
    level.MoveCamera(At(level.TransCameraEndGameLose, level.CurrentIndexSoldier), 0.5f);
    level.After(1.0f, [](LevelPaperHitController& l) {
      SoldierPaper* s = l.CurrentSoldier();
      CharacterPaperHit* p = l.paperCharacter.Get();
      if (s) s->Shoot();
      if (p) {
        eng::Rigidbody* head = p->Head();
        // Without a head body the damage is placed at the player's own transform, and the push
        // below is left out.
        eng::Transform* headT = head ? head->GetTransform() : p->GetTransform();
        p->Damage(s ? s->GetObject() : nullptr, eng::Vec3(0.0f), headT->Position(), headT);
        // Along the shot: from the guard towards the player.
        eng::Vec3 along{0.0f, 0.0f, 1.0f};
        if (s) {
          const eng::Vec3 d = p->GetTransform()->Position() - s->GetTransform()->Position();
          // Height is dropped so the push stays level: a guard at the origin and a player at (0,
          // 1, 4) give (0, 0, 1). When the two stand within 0.001 of each other the default
          // direction stays, since a zero vector cannot be normalised.
          if (glm::length(eng::Vec3{d.x, 0, d.z}) > 1e-3f) along = glm::normalize(eng::Vec3{d.x, 0, d.z});
        }
        if (head) head->AddForce(along * kShotImpulse, eng::ForceMode::Impulse);
      }
      l.EndGame(LevelResult::Lose);
    });
  });
}

void LevelPaperHitController::ActionSlap() {
  if (CharacterPaperHit* player = paperCharacter.Get()) {
    if (eng::Animator* a = player->Animator()) a->SetBool("Run", false);
    player->ActionSlap();
  }
  // Moves the index on without waiting for the slap animation, which is why SoldierHit looks one
  // guard back.
  NextSoldier();
}

void LevelPaperHitController::SoldierHit() {
  // The slap on guard 0 lands when the index is already 1. Before any guard has been left, this
  // asks for -1 and At returns null.
  SoldierPaper* soldier = At(soldiers, CurrentIndexSoldier - 1);
  CharacterPaperHit* player = paperCharacter.Get();
  if (!soldier) return;
  eng::Transform* head = soldier->Head() ? soldier->Head() : soldier->GetTransform();
  eng::Vec3 away{0.0f, 0.0f, 1.0f};
  if (player) {
    const eng::Vec3 d = soldier->GetTransform()->Position() - player->GetTransform()->Position();
    // Points from the player to the guard, flattened, with the same default for a near-zero
    // distance as in Lose.
    if (glm::length(eng::Vec3{d.x, 0, d.z}) > 1e-3f) away = glm::normalize(eng::Vec3{d.x, 0, d.z});
  }
  soldier->Damage(player ? player->GetObject() : nullptr, away * kSlapPush, head->Position(), head);
}

// Advances the index, then either ends the level after the last guard or walks the player to the
// next place and begins a new throw there.
void LevelPaperHitController::NextSoldier() {
  CurrentIndexSoldier += 1;
  CharacterPaperHit* player = paperCharacter.Get();
  if (!player) return;
  eng::Transform* body = player->GetTransform();
  // With three guards the index reaches 3 here: the player turns to zero rotation and the level is
  // won.
  if (CurrentIndexSoldier >= static_cast<int>(soldiers.size())) {
    After(0.5f, [](LevelPaperHitController& level) {
      if (CharacterPaperHit* p = level.paperCharacter.Get()) {
        eng::Ref<LevelPaperHitController> self(&level);
        eng::TweenRotate(p->GetTransform(), eng::Vec3{0.0f, 0.0f, 0.0f}, 0.5f).OnComplete([self] {
          if (self) self->EndGameWin();
        });
      }
    });
    return;
  }
  eng::Transform* spot = At(ListTransPosPlayers, CurrentIndexSoldier);
  if (!spot) return;
  const eng::Vec3 to = spot->Position();
  eng::Vec3 look = to - body->Position();
  // Only the heading counts; a height difference between the places would otherwise tilt the body.
  look.y = 0.0f;
  // If the player already stands on the spot there is no direction to look in, so the present
  // rotation is kept.
  const eng::Quat facing =
      glm::length(look) > 1e-3f ? eng::LookRotation(glm::normalize(look)) : body->Rotation();
  eng::Ref<LevelPaperHitController> self(this);
  // Five steps of 0.5 s make 2.5 s: wait, turn to the path, run, turn to the spot's pose, wait.
  // The camera move adds another 0.5 s before the next throw starts.
  eng::Sequence()
      .AppendInterval(0.5f)
      .Append(eng::TweenRotate(body, facing, 0.5f))
      .AppendCallback([self] {
        CharacterPaperHit* p = self ? self->paperCharacter.Get() : nullptr;
        if (eng::Animator* a = p ? p->Animator() : nullptr) {
          a->SetBool("Run", true);
          a->SetBool("IsSafe", true);
        }
      })
      .Append(eng::TweenMove(body, to, 0.5f))
      .Append(eng::TweenRotate(body, spot->Rotation(), 0.5f))
      .AppendCallback([self] {
        CharacterPaperHit* p = self ? self->paperCharacter.Get() : nullptr;
        if (eng::Animator* a = p ? p->Animator() : nullptr) a->SetBool("Run", false);
      })
      .AppendInterval(0.5f)
      .OnComplete([self] {
        if (!self) return;
        self->MoveCamera(At(self->TransCameraTopDown, self->CurrentIndexSoldier), 0.5f, [self] {
          // Checked again after the camera move, because a result decided in the meantime must not
          // be followed by a new throw.
          if (!self || self->result_ != LevelResult::NotDecided) return;
          // Must be set before StartLevel: with the clock run out, StartLevel calls ForceThrow,
          // which returns at once while the state is still ACTION_HIT_PAPER.
          self->CurrentIngameState = IngameState::TAP_REGION_SAFE;
          self->StartLevel();
          if (CharacterPaperHit* p = self->paperCharacter.Get()) p->ActivePaperOnHand();
        });
      })
      .SetTarget(this);
}

void LevelPaperHitController::EndGameWin() {
  SetShown(ObjTextTime.Get(), false);
  if (CharacterPaperHit* player = paperCharacter.Get()) player->Victory();
  EndGame(LevelResult::Win);
}

// [SECTION] The clock
void LevelPaperHitController::OnUpdateTimeIngame() {
  // A false tick means the time is gone. The flag lets this branch run once; later throws are
  // forced from StartLevel instead.
  if (!UpdateTime() && !timeUp_) {
    timeUp_ = true;
    ForceThrow();
  }
}

bool LevelPaperHitController::UpdateTime() {
  return clock_.Tick(eng::Time::DeltaTime());
}

void LevelPaperHitController::ForceThrow() {
  // A throw already under way keeps the result its taps earned.
  if (CurrentIngameState == IngameState::ACTION_HIT_PAPER) return;
  CountdownClock::StopAlarms();
  SetShown(ObjTextTime.Get(), false);
  // Stops the point before it is hidden, so no leg runs on behind the throw.
  if (eng::RectTransform* point = rectPointToHit.Get()) eng::KillTweensOf(point);
  ShowAim(false);
  SetShown(uiForebarPlayer.Get(), false);
  SetShown(paperCharacter.Get(), true);
  CurrentIngameState = IngameState::ACTION_HIT_PAPER;
  // With both flags true IsWin holds, so WaitFinished treats this like a throw the player made,
  // including the step in difficulty.
  isHitSucceed = true;
  isPowerSucceed = true;
  SlideSlap(kOffScreenX);
  eng::Ref<LevelPaperHitController> self(this);
  MoveCamera(At(TransCameraHitPaper, CurrentIndexSoldier), 0.8f, [self] {
    if (self) self->OnStartActionPlayerHit();
  });
}

// [SECTION] More time
void LevelPaperHitController::OnClickBtnTime() {
  PlaySound(SoundManager::GameSound::TimeBonus);
  // The reward arrives through a callback, by which time the level may be gone, so it is reached
  // through a tested handle.
  eng::Ref<LevelPaperHitController> self(this);
  // No free first use in this game: always a video.
  PayForOffer(true, "video_reward_get_more_time", [self] {
    if (self) self->GrantExtraTime();
  });
}

void LevelPaperHitController::GrantExtraTime() {
  // The offer is tested when the reward is granted, not just when the button is clicked, and it is
  // retired below once the time has been added.
  if (!OfferOpen(btnTime.Get())) return;
  clock_.Add(kExtraSeconds);
  RetireOffer(btnTime.Get());
  // The label is written here directly because the clock is not ticked while a throw plays out,
  // and the added time would show late.
  if (eng::Text* t = txtTime.Get()) t->SetText(CountdownClock::Format(clock_.Seconds()));
}

}  // namespace game
