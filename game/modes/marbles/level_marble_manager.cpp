// LevelMarbleManager: creation and removal, the throw, the clock, the counter, the count and its show,
// the helps and the reset.
#include "modes/marbles/level_marble_manager.h"

#include <algorithm>

#include <fmt/format.h>

#include "characters/camera_controller.h"
#include "data/level_type.h"
#include "data/player_data_manager.h"
#include "eng/anim/animator.h"
#include "eng/core/object.h"
#include "eng/core/random.h"
#include "eng/core/templates.h"
#include "eng/core/time.h"
#include "eng/input/input.h"
#include "eng/physics/physics.h"
#include "eng/physics/rigidbody.h"
#include "eng/render/camera.h"
#include "eng/routine/wait.h"
#include "eng/tween/transform_tweens.h"
#include "eng/ui/button.h"
#include "eng/ui/rect_transform.h"
#include "eng/ui/text.h"
#include "eng/ui/ui_tweens.h"
#include "flow/fsm_state.h"
#include "flow/game_manager.h"
#include "flow/sound_manager.h"
#include "modes/candy/candy_character.h"
#include "modes/finale/soldier.h"
#include "modes/marbles/marble.h"
#include "modes/marbles/marble_ingame_action.h"
#include "modes/marbles/marble_prestart_action.h"
#include "modes/marbles/marble_revive_action.h"
#include "modes/marbles/ui_marble.h"
#include "services/ad_manager.h"
#include "ui/offer_slot.h"
#include "ui/ui_ulti.h"

namespace game {
namespace {

// Runs an attempt at throwing marbles into a target radius and decides whether it is won. Awake
// hooks three actions into the game's states, replaces gravity and sets the level up.
// OnUpdateInGame then turns swipes into throws, ticks the clock and refreshes the counter. The
// last throw and the time-out both lead to EndAttempt, whose routine counts the marbles inside and
// ends the game. currentNumberMarble is the shared switch: at zero, throws, clock and the
// extra-marble help all stop. Reset begins again with numerMarble marbles.
void SetChildActive(eng::Component* c, int index, bool active) {
  if (!c || c->GetTransform()->ChildCount() <= index) return;
  c->GetTransform()->GetChild(index)->GetObject()->SetActive(active);
}

/// The panel a readout sits on (its parent), or the readout itself.
eng::Object* PanelOf(eng::Component* c) {
  if (!c) return nullptr;
  eng::Transform* parent = c->GetTransform()->Parent();
  return parent ? parent->GetObject() : c->GetObject();
}

void SetPanelActive(eng::Component* c, bool active) {
  if (eng::Object* panel = PanelOf(c)) panel->SetActive(active);
}

eng::RectTransform* RectOf(eng::Button* button) {
  return button ? button->GetObject()->GetComponent<eng::RectTransform>() : nullptr;
}

void PutAt(eng::Button* button, float x) {
  if (eng::RectTransform* rect = RectOf(button)) {
    // A slide still running would move the button away from x again on its next step.
    eng::KillTweensOf(rect);
    rect->SetAnchoredPositionX(x);
  }
}

void Play(SoundManager::GameSound s) {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayFxSound(s);
}

}  // namespace

LevelMarbleManager::LevelMarbleManager() = default;
LevelMarbleManager::~LevelMarbleManager() = default;

// Null when there is no level or the current one is of another type, so callers must test it.
LevelMarbleManager* LevelMarbleManager::Instance() {
  return dynamic_cast<LevelMarbleManager*>(LevelManager::Instance());
}

// [SECTION] Creation, start and removal
void LevelMarbleManager::Awake() {
  LevelManager::Awake();
  GameManager* gm = GameManager::Instance();
  FSMState* preparation = gm ? gm->GameStateController().PreparationState() : nullptr;
  FSMState* inGame = gm ? gm->GameStateController().InGameState() : nullptr;
  FSMState* revive = gm ? gm->GameStateController().ReviveGameState() : nullptr;
  prepareAction_ = std::make_unique<MarblePrestartAction>(preparation, this);
  inGameAction_ = std::make_unique<MarbleIngameAction>(inGame, this);
  reviveAction_ = std::make_unique<MarbleReviveAction>(revive, this);
  // The state gets a plain pointer while this object keeps ownership, which is why OnDestroy has
  // to take each action out again.
  if (preparation) preparation->AddAction(prepareAction_.get());
  if (inGame) inGame->AddAction(inGameAction_.get());
  if (revive) revive->AddAction(reviveAction_.get());

  if (eng::Transform* camera = MainCameraTransform()) {
    // A following rig would move the camera off the fixed pose that SetPosCamStart sets next.
    if (auto* rig = camera->GetObject()->GetComponent<CameraController>()) rig->SetIsFollowing(false);
  }
  SetPosCamStart();
  if (CandyCharacter* p = player.Get()) SetPlayer(p);
  // The gravity is the whole game's: given back when the level goes.
  globalGravity_ = eng::Physics::Gravity();
  eng::Physics::SetGravity({0.0f, gravity, 0.0f});
  gravitySet_ = true;

  eng::Ref<LevelMarbleManager> self(this);
  if (!NeedToWatchAds()) SetChildActive(btnGetMoreMarbles.Get(), 0, false);
  if (eng::Button* b = btnGetMoreMarbles.Get()) {
    // The handlers hold a Ref rather than this, so a click or reward arriving after the level is
    // gone does nothing.
    b->onClick.Add([self] {
      if (self) self->WatchAdMoreMarble();
    });
  }
  clock_.SetText(txtTime.Get());
  clock_.SetFastAlarm(true);
  SetupLevel();
  if (!NeedToWatchAds()) SetChildActive(btnTime.Get(), 0, false);
  if (eng::Button* b = btnTime.Get()) {
    b->onClick.Add([self] {
      if (self) self->OnClickBtnTime();
    });
  }
}

void LevelMarbleManager::Start() {
  LevelManager::Start();
  if (GameManager* gm = GameManager::Instance())
    gm->ShowInterStartGame(kPlacementStart, LevelType::MarbleThrowing);
}

void LevelMarbleManager::OnDestroy() {
  LevelManager::OnDestroy();
  if (GameManager* gm = GameManager::Instance()) {
    GameFSM& fsm = gm->GameStateController();
    // Removed while the actions still exist; the unique_ptrs free them later, and the states must
    // not be left pointing at them.
    if (prepareAction_) fsm.PreparationState()->RemoveAction(prepareAction_.get());
    if (inGameAction_) fsm.InGameState()->RemoveAction(inGameAction_.get());
    if (reviveAction_) fsm.ReviveGameState()->RemoveAction(reviveAction_.get());
  }
  // The flag limits this to a level whose Awake stored the old gravity; otherwise an unset value
  // would be written back.
  if (gravitySet_) eng::Physics::SetGravity(globalGravity_);
  gravitySet_ = false;
  if (btnGetMarblesTween) btnGetMarblesTween.Kill();
  // The end-of-attempt camera move may still be running on a camera that can outlive the level.
  if (eng::Transform* camera = MainCameraTransform()) eng::KillTweensOf(camera);
}

// [SECTION] Properties
eng::Transform* LevelMarbleManager::MainCameraTransform() const {
  if (GameManager* gm = GameManager::Instance()) {
    if (eng::Component* c = gm->MainCamera()) return c->GetTransform();
  }
  eng::Camera* camera = eng::Camera::Main();
  return camera ? camera->GetTransform() : nullptr;
}

// Prefers the authored camera, then the one on the main camera's object, then the engine's main
// camera. The pointer ray must come from the camera that draws the ground, or throws would miss
// the finger.
eng::Camera* LevelMarbleManager::AimCamera() const {
  if (eng::Camera* c = mainCamera.Get()) return c;
  eng::Transform* t = MainCameraTransform();
  auto* camera = t ? t->GetObject()->GetComponent<eng::Camera>() : nullptr;
  return camera ? camera : eng::Camera::Main();
}

bool LevelMarbleManager::NeedToWatchAds() const {
  return PlayerDataManager::GetLevelAds(LevelType::MarbleThrowing);
}

// [SECTION] Setting up
void LevelMarbleManager::SetPosCamStart() {
  eng::Transform* camera = MainCameraTransform();
  eng::Transform* pose = transCameraMain.Get();
  if (!camera || !pose) return;
  // Stops an end-of-attempt move, which would otherwise drag the camera off the start pose.
  eng::KillTweensOf(camera);
  camera->SetPosition(pose->Position());
  camera->SetRotation(pose->Rotation());
}

// Draws one colour per marble without repeats and leaves the rest in listIdMarbles. With 5
// marbles, five of the seven ids move to the selected list and two remain. Asking for more than
// seven yields seven. currentNumberMarble must be set before the call.
void LevelMarbleManager::PickColours() {
  listIdMarblesSelected.clear();
  listIdMarbles = {0, 1, 2, 3, 4, 5, 6};
  eng::Random& random = eng::Random::Global();
  for (int i = 0; i < currentNumberMarble && !listIdMarbles.empty(); ++i) {
    const int at = random.Range(0, static_cast<int>(listIdMarbles.size()));
    listIdMarblesSelected.push_back(listIdMarbles[static_cast<size_t>(at)]);
    listIdMarbles.erase(listIdMarbles.begin() + at);
  }
}

void LevelMarbleManager::SetupLevel() {
  GameManager* gm = GameManager::Instance();
  PlayerDataManager* data = gm ? gm->playerDataManager.Get() : nullptr;
  // Without saved data the player is treated as new.
  isFirst = data ? data->GetFirstPlayMarble() : true;
  numerMarble = kStartMarbles;
  currentNumberMarble = kStartMarbles;
  clock_.Reset(gameCountDownTime);
  PickColours();
  if (::game::UiMarble* strip = UiMarble.Get()) strip->Init(listIdMarblesSelected);
  eng::Random& random = eng::Random::Global();
  for (const auto& ref : ListMarbleInScenes) {
    Marble* m = ref.Get();
    if (!m) continue;
    m->Init(this);
    // The marbles lying in the scene use only leftover colours, so at set-up they differ from the
    // ones to be thrown. If no colour is left, they keep their own.
    if (!listIdMarbles.empty())
      m->SetupSkin(
          listIdMarbles[static_cast<size_t>(random.Range(0, static_cast<int>(listIdMarbles.size())))]);
  }
  // The saved target is forced into 1 to kMostTarget; a stored 0 would otherwise make an attempt
  // with no marbles inside a win.
  marblesTarget = std::clamp(data ? data->GetTargetGameMarble() : 1, 1, kMostTarget);
  const std::string counter = fmt::format("{}/{}", 0, marblesTarget);
  if (eng::Text* t = txtTarget.Get()) t->SetText(counter);
  if (eng::Text* t = txtTargetFinished.Get()) t->SetText(counter);
  if (Marble* m = marbleStart.Get()) {
    m->Init(this);
    if (!listIdMarblesSelected.empty()) m->SetupSkin(listIdMarblesSelected.front());
  }
}

void LevelMarbleManager::Reset() {
  if (CandyCharacter* p = player.Get()) {
    if (eng::Animator* a = p->Animator()) a->Rebind();
    p->Revive();
    p->GetTransform()->SetEulerAngles({0, 0, 0});
  }
  if (eng::Object* strip = ObjUiMarble.Get()) strip->SetActive(true);
  if (eng::Transform* point = transPosStart.Get()) point->GetObject()->SetActive(true);
  IsWin = false;
  clock_.Reset(gameCountDownTime);
  // numerMarble is the size of an attempt and currentNumberMarble what is left of it. This
  // precedes PickColours, which draws that many colours.
  currentNumberMarble = numerMarble;
  SetPanelActive(txtTarget.Get(), true);
  // The time offer returns only if it was not used; GrantMoreTime marks it as used by making it
  // non-interactable.
  if (eng::Button* b = btnTime.Get(); b && b->Interactable()) PutAt(b, hud::kOfferOnScreenX);
  ResetLevelState();
  PickColours();
  // Goes back to the front together with the new colours, since it indexes that list.
  indexMarble = 0;
  if (::game::UiMarble* strip = UiMarble.Get()) strip->Init(listIdMarblesSelected);
  if (Marble* m = marbleStart.Get(); m && !listIdMarblesSelected.empty())
    m->SetupSkin(listIdMarblesSelected.front());
  SetPanelActive(txtTime.Get(), true);
}

// [SECTION] Play
void LevelMarbleManager::OnUpdateInGame() {
  // Throws come before the clock. A last throw sets the count to zero, so the clock is not checked
  // in that frame and EndAttempt cannot run twice.
  CheckThrowMarble();
  if (currentNumberMarble != 0 && !UpdateTime()) {
    // Zero blocks further throws and keeps this branch from running again next frame.
    currentNumberMarble = 0;
    if (eng::Object* tut = ObjTut.Get()) tut->SetActive(false);
    EndAttempt(kCheckAfterTimeOut);
  }
  // Also runs after the attempt has ended, so marbles still rolling can reach the counter during
  // the delay.
  UpdateUiTarget();
}

void LevelMarbleManager::CheckThrowMarble() {
  if (currentNumberMarble <= 0) return;
  // Slides the extra-marble offer in while the count is at or below the starting number. The
  // stored tween prevents a restart every frame, and the position test prevents a new slide once
  // the button has arrived.
  if (currentNumberMarble <= kStartMarbles && !btnGetMarblesTween) {
    eng::RectTransform* rect = RectOf(btnGetMoreMarbles.Get());
    if (rect && rect->AnchoredPosition().x != hud::kOfferOnScreenX) {
      btnGetMarblesTween = eng::TweenAnchorPosX(rect, hud::kOfferOnScreenX, kOfferSlideInSeconds);
      eng::Ref<LevelMarbleManager> self(this);
      btnGetMarblesTween.OnComplete([self] {
        if (self) self->btnGetMarblesTween = eng::Tween();
      });
    }
  }
  eng::Camera* camera = AimCamera();
  if (!camera) return;
  const auto groundUnderPointer = [&](eng::Vec3& point) {
    const eng::ViewRay ray = camera->ScreenPointToRay(eng::Input::PointerPosition());
    eng::RaycastHit hit;
    // Only colliders on layerMark count as ground, and triggers are passed through.
    if (!eng::Physics::Raycast(ray.origin, ray.direction, hit, eng::Physics::kInfinity, layerMark,
                               eng::QueryTriggerInteraction::Ignore))
      return false;
    point = hit.point;
    return true;
  };
  // A touch that begins on the display (an offer, the strip's buttons) aims at nothing, even when the
  // finger slides off it onto the ground.
  if (eng::Input::PointerPressed()) touchBeganOnUi_ = UIUlti::IsPointerOverUIObject();
  // The aim starts at the first held frame that finds ground, not necessarily at the press, and
  // stays fixed until release.
  if (eng::Input::PointerHeld() && !posStartShoot && !touchBeganOnUi_ && !UIUlti::IsPointerOverUIObject()) {
    eng::Vec3 at;
    if (groundUnderPointer(at)) posStartShoot = at;
  }
  if (eng::Input::PointerReleased() && posStartShoot) {
    eng::Vec3 at;
    // A release off the ground keeps the aim for the next release.
    if (!groundUnderPointer(at)) return;
    posEndShoot = at;
    // The swipe is measured on the ground, not on the screen: from (0, 0, 1) to (0.5, 0, 3) it is
    // (0.5, 0, 2).
    const eng::Vec3 swipe = posEndShoot - *posStartShoot;
    posStartShoot.reset();
    ThrowMarble(swipe);
  }
}

void LevelMarbleManager::ThrowMarble(const eng::Vec3& dir) {
  eng::Transform* point = transPosStart.Get();
  // A refused throw returns before anything changes, so no marble is used up.
  if (currentNumberMarble <= 0 || !point || !prefabMarble ||
      indexMarble >= static_cast<int>(listIdMarblesSelected.size()))
    return;
  direction = dir;
  point->GetObject()->SetActive(false);
  Play(SoundManager::GameSound::MarbleThrow);
  eng::Object* thrown =
      eng::Instantiate(*prefabMarble, point->Position(), eng::Quat(1, 0, 0, 0), GetObject());
  if (Marble* m = thrown ? thrown->GetComponent<Marble>() : nullptr) {
    m->Init(this);
    m->SetupSkin(listIdMarblesSelected[static_cast<size_t>(indexMarble)]);
    m->AddForce(direction);
    // This list is what both the live counter and the final count go through.
    listMarbleThrow.emplace_back(m);
  }
  // The two counters move in step: of 3 marbles, the first throw leaves 2 and makes index 1 the
  // next colour.
  --currentNumberMarble;
  ++indexMarble;
  if (::game::UiMarble* strip = UiMarble.Get()) strip->UpdateUI(indexMarble);
  if (currentNumberMarble > 0) {
    // The waiting marble takes the colour of the next throw, matching what ThrowMarble will read
    // at indexMarble.
    if (Marble* m = marbleStart.Get()) m->SetupSkin(listIdMarblesSelected[static_cast<size_t>(indexMarble)]);
    MoveThrowingPoint();
    point->GetObject()->SetActive(true);
    return;
  }
  // The last throw ends the clock at once, without its time-over sound.
  EndAttempt(kCheckAfterLastThrow);
}

void LevelMarbleManager::MoveThrowingPoint() {
  eng::Transform* point = transPosStart.Get();
  if (!point) return;
  eng::Vec3 at = point->Position();
  // A uniform number from 0 to 1 goes through the curve, so the curve's shape decides which
  // positions come up more often. Height and depth stay as they are.
  at.x = marbleHorizontalPositionRandomCurve.Evaluate(eng::Random::Global().Range(0.0f, 1.0f));
  point->SetPosition(at);
}

void LevelMarbleManager::EndAttempt(float timeDelay) {
  SetPanelActive(txtTime.Get(), false);
  if (eng::RectTransform* rect = RectOf(btnGetMoreMarbles.Get())) {
    // A slide-in still under way would compete with the slide-out for the same position.
    if (btnGetMarblesTween) btnGetMarblesTween.Kill();
    btnGetMarblesTween = eng::TweenAnchorPosX(rect, hud::kOfferOffScreenX, kOfferSlideOutSeconds);
  }
  PutAt(btnTime.Get(), hud::kOfferOffScreenX);
  CountdownClock::StopAlarms();
  // The verdict is left to the routine, as the marbles need time to roll out. Callers set
  // currentNumberMarble to zero first, which keeps a second routine from starting.
  checkFinished_ = eng::StartRoutine(this, IEWaitCheckFinished(timeDelay));
}

bool LevelMarbleManager::UpdateTime() {
  return clock_.Tick(eng::Time::DeltaTime());
}

bool LevelMarbleManager::IsHitTarget(const eng::Vec3& position) const {
  const eng::Transform* target = transTarget.Get();
  // The distance includes height, and a marble exactly at radiusTarget is outside. Without a
  // target nothing hits.
  return target && eng::Length(position - target->Position()) < radiusTarget;
}

int LevelMarbleManager::CountRestingInside() const {
  int count = 0;
  for (const auto& ref : listMarbleThrow) {
    const Marble* m = ref.Get();
    // A marble rolling through the target is not counted until it has stopped.
    if (m && m->IsStop() && IsHitTarget(m->GetTransform()->Position())) ++count;
  }
  return count;
}

void LevelMarbleManager::UpdateUiTarget() {
  const int count = CountRestingInside();
  // The shown number only rises. If it reads 2 and one marble is knocked out, it stays at 2; the
  // verdict uses its own count.
  if (count <= numberMarblePassUi) return;
  numberMarblePassUi = count;
  const std::string text = fmt::format("{}/{}", numberMarblePassUi, marblesTarget);
  if (eng::Text* t = txtTarget.Get()) t->SetText(text);
  if (eng::Text* t = txtTargetFinished.Get()) {
    t->SetText(text);
    // Two marbles may come to rest in one frame: reaching the target or passing it shows the copy.
    if (numberMarblePassUi >= marblesTarget) t->GetObject()->SetActive(true);
  }
  if (eng::Object* panel = PanelOf(txtTarget.Get())) {
    eng::Transform* t = panel->GetTransform();
    eng::KillTweensOf(t, true);
    // Two yoyo loops of 0.1 s grow the panel to 1.5 and bring it back within 0.2 s.
    eng::TweenScale(t, 1.5f, 0.1f).SetEase(eng::Ease::OutQuad).SetLoops(2, eng::LoopType::Yoyo);
  }
}

// [SECTION] The count and its show
eng::Routine LevelMarbleManager::IEWaitCheckFinished(float timeDelay) {
  co_await eng::WaitSeconds(timeDelay);
  NumberMarblePass = 0;
  for (const auto& ref : listMarbleThrow) {
    Marble* m = ref.Get();
    if (!m) continue;
    // Every marble is halted before its position is tested, so one still rolling when the delay
    // ends is judged where it is.
    m->Stop();
    if (IsHitTarget(m->GetTransform()->Position())) ++NumberMarblePass;
  }
  // Reaching the target is enough: with a target of 2, both 2 and 3 inside win.
  IsWin = NumberMarblePass >= marblesTarget;
  if (eng::Transform* point = transPosStart.Get()) point->GetObject()->SetActive(false);
  result_ = IsWin ? LevelResult::Win : LevelResult::Lose;
  eng::Transform* camera = MainCameraTransform();
  if (eng::Transform* pose = transCameraEndgameLose.Get(); camera && pose) {
    eng::TweenMove(camera, pose->Position(), kCameraMoveSeconds);
    eng::TweenRotate(camera, pose->Rotation(), kCameraMoveSeconds);
  }
  if (eng::Object* strip = ObjUiMarble.Get()) strip->SetActive(false);
  SetPanelActive(txtTarget.Get(), false);

  // The player may be destroyed during the waits below, so it is held by Ref and tested again
  // after them.
  eng::Ref<CandyCharacter> character(player.Get());
  if (!IsWin) {
    // Waiting for the guard's shot here delays the Lose result until the scene has played.
    co_await CandyCharacter::ShotByGuard(character, eng::Ref<Soldier>(soldier.Get()), kLoseAimSeconds,
                                         kShotToHitSeconds, kHeadImpulse);
    EndGame(LevelResult::Lose);
    co_return;
  }
  GameManager* gm = GameManager::Instance();
  // Written on a win only; a lost attempt returns above and leaves the first-play mark as it was.
  if (PlayerDataManager* data = gm ? gm->playerDataManager.Get() : nullptr) data->SetFirstPlayMarble();
  if (CandyCharacter* p = character.Get()) {
    p->Victory();
    p->GetTransform()->SetEulerAngles({0, 0, 0});
  }
  co_await eng::WaitSeconds(kWinHoldSeconds);
  EndGame(LevelResult::Win);
  // Raised after EndGame, so the finished level ends with the target it was played with. A win at
  // 2 saves 3, and at kMostTarget the value stays put.
  marblesTarget = std::min(marblesTarget + 1, kMostTarget);
  // Fetched again because the manager could have gone during the wait.
  gm = GameManager::Instance();
  if (PlayerDataManager* data = gm ? gm->playerDataManager.Get() : nullptr)
    data->SetTargetGameMarble(marblesTarget);
}

// [SECTION] Helps
void LevelMarbleManager::OnClickBtnTime() {
  Play(SoundManager::GameSound::TimeBonus);
  if (!NeedToWatchAds()) {
    GrantMoreTime();
    return;
  }
  eng::Ref<LevelMarbleManager> self(this);
  if (AdManager* ads = AdManager::Instance()) {
    ads->ShowAdsRewardWithPopup(
        [self](int) {
          if (self) self->GrantMoreTime();
        },
        kPlacementMoreTime, true);
  }
}

void LevelMarbleManager::GrantMoreTime() {
  eng::Button* button = btnTime.Get();
  // The button's interactable state doubles as the used mark, so a second reward callback adds no
  // more time.
  if (button && !button->Interactable()) return;
  clock_.Add(gameCountDownTime);
  if (button) {
    button->SetInteractable(false);
    PutAt(button, hud::kOfferOffScreenX);
  }
}

void LevelMarbleManager::WatchAdMoreMarble() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
  // Hidden on the press, before any video, so the offer cannot be pressed twice.
  if (eng::Button* b = btnGetMoreMarbles.Get()) b->GetObject()->SetActive(false);
  if (!NeedToWatchAds()) {
    AddMoreMarbles();
    return;
  }
  eng::Ref<LevelMarbleManager> self(this);
  if (AdManager* ads = AdManager::Instance()) {
    ads->ShowAdsRewardWithPopup(
        [self](int) {
          if (self) self->AddMoreMarbles();
        },
        kPlacementMoreMarbles, true);
  }
}

void LevelMarbleManager::AddMoreMarbles() {
  // Once the attempt is over (the offer still sliding away) there is nothing left to add to.
  if (currentNumberMarble <= 0) return;
  // Adds two to what is left, not to the starting number: with 3 in hand the new attempt has 5, if
  // kMostMarbles allows. It goes into numerMarble because Reset copies the count from there.
  numerMarble = std::min(currentNumberMarble + 2, kMostMarbles);
  if (btnGetMarblesTween) btnGetMarblesTween.Kill();
  PutAt(btnGetMoreMarbles.Get(), hud::kOfferOffScreenX);
  // Reset refills the clock, so the remaining seconds are saved here and put back afterwards; this
  // help gives marbles, not time.
  const float left = clock_.Seconds();
  Reset();
  clock_.SetSeconds(left);
}

}  // namespace game
