// GlassSteppingManager: set-up, results, time-out, more time and removal.
#include "modes/glass/glass_stepping_manager.h"

#include "data/level_type.h"
#include "data/player_data_manager.h"
#include "eng/core/object.h"
#include "eng/core/transform.h"
#include "eng/render/camera.h"
#include "eng/routine/delayed_call.h"
#include "eng/tween/transform_tweens.h"
#include "eng/ui/button.h"
#include "eng/ui/rect_transform.h"
#include "eng/ui/text.h"
#include "eng/ui/ui_tweens.h"
#include "flow/countdown_clock.h"
#include "flow/fsm_state.h"
#include "flow/game_manager.h"
#include "flow/sound_manager.h"
#include "modes/glass/glass_bridge.h"
#include "modes/glass/glass_stepping_in_game_action.h"
#include "modes/glass/glass_stepping_preparation_action.h"
#include "modes/glass/glass_stepping_revive_action.h"
#include "modes/glass/gs_glass_breaker.h"
#include "modes/glass/gs_player.h"
#include "modes/glass/gs_solider.h"
#include "services/ad_manager.h"
#include "ui/offer_slot.h"

namespace game {
namespace {

// Runs the glass level from set-up to removal. Start sizes the bridge and the clock from the
// stored row count and adds three actions to the game's state machine, while Register listens for
// the player's dance and death. The outcome lives in result_: a dance turns it to Win, a death or
// the time-out to Lose, and a player already across at time-out leaves it open. Delayed calls
// check it again before they end the game.
constexpr float kOffScreenX = 145.0f;
constexpr float kSlideSeconds = 0.1f;
constexpr float kLoseDelay = 1.0f;
/// Longest run from the finish landing to the dance spot: the pending win is decided by then.
constexpr float kFinishRunLimit = 6.0f;

void SetChildActive(eng::Component* c, int index, bool active) {
  // The child count must exceed the index; a missing component or child is passed over.
  if (!c || c->GetTransform()->ChildCount() <= index) return;
  c->GetTransform()->GetChild(index)->GetObject()->SetActive(active);
}

eng::RectTransform* RectOf(eng::Component* c) {
  return c ? c->GetObject()->GetComponent<eng::RectTransform>() : nullptr;
}

}  // namespace

GlassSteppingManager::GlassSteppingManager() = default;
GlassSteppingManager::~GlassSteppingManager() = default;

GlassSteppingManager* GlassSteppingManager::Instance() {
  // Null while the current level is of another kind.
  return dynamic_cast<GlassSteppingManager*>(LevelManager::Instance());
}

bool GlassSteppingManager::NeedToWatchAds() {
  return PlayerDataManager::GetLevelAds(LevelType::GlassStepping);
}

int GlassSteppingManager::NextGlassCount(int rows, int min, int max) {
  // Past the maximum the count goes back to min + 1, not to min. With min 5 and max 10, 9 leads to
  // 10 and 10 leads to 6.
  const int next = rows + 1;
  return next > max ? min + 1 : next;
}

int GlassSteppingManager::StoredGlassCount(int fallback) {
  GameManager* gm = GameManager::Instance();
  PlayerDataManager* data = gm ? gm->playerDataManager.Get() : nullptr;
  return data ? data->GetBridgeGlassCount(fallback) : fallback;
}

GlassBridge* GlassSteppingManager::GetGlassBridge() const {
  return glassBridge.Get();
}

GSPlayer* GlassSteppingManager::GSPlayerRef() const {
  return gsPlayer_.Get();
}

float GlassSteppingManager::GameTimeCountDown() const {
  // Gives 0 until Start has built the action, which UpdateGameState would take for time up.
  return inGameAction_ ? inGameAction_->GameTimeCountDown() : 0.0f;
}

eng::Transform* GlassSteppingManager::MainCameraTransform() const {
  if (GameManager* gm = GameManager::Instance()) {
    if (eng::Component* c = gm->MainCamera()) return c->GetTransform();
  }
  eng::Camera* camera = eng::Camera::Main();
  return camera ? camera->GetTransform() : nullptr;
}

// [SECTION] Set-up and removal
void GlassSteppingManager::Start() {
  LevelManager::Start();
  GameManager* gm = GameManager::Instance();
  GameFSM* fsm = gm ? &gm->GameStateController() : nullptr;
  // The actions are built even without a game manager, with a null owner state; they are then not
  // added to a state machine.
  preparationAction_ = std::make_unique<GlassSteppingPreparationAction>(
      fsm ? fsm->PreparationState() : nullptr, glassBridge.Get(), tapToPlayText.Get(),
      cameraStartPosition.Get());
  glassCount_ = StoredGlassCount(minGlass);
  // Must follow the row count and precede the in-game action, which takes the result. Each row
  // beyond minGlass adds kSecondsPerExtraRow, so minGlass + 3 rows add three times that to
  // gameDuration.
  levelDuration_ = gameDuration + static_cast<float>(glassCount_ - minGlass) * kSecondsPerExtraRow;
  if (eng::Text* clock = txtClock.Get()) clock->SetText(CountdownClock::Format(levelDuration_));
  inGameAction_ = std::make_unique<GlassSteppingInGameAction>(
      fsm ? fsm->InGameState() : nullptr, this, botDelayRunTime,
      GlassSteppingInGameAction::Parts{txtClock, solider, btnTime, glassBreaker, tips}, levelDuration_);
  reviveAction_ = std::make_unique<GlassSteppingReviveAction>(
      fsm ? fsm->ReviveGameState() : nullptr, cameraStartPosition.Get(), glassBridge.Get(), gsPlayer_.Get());
  if (fsm) {
    fsm->PreparationState()->AddAction(preparationAction_.get());
    fsm->InGameState()->AddAction(inGameAction_.get());
    fsm->ReviveGameState()->AddAction(reviveAction_.get());
  }
  if (GlassBridge* bridge = glassBridge.Get()) bridge->Generate(glassCount_);
  // Child 0 of the time button stays visible just when an ad has to be watched for the extra time.
  if (!NeedToWatchAds()) SetChildActive(btnTime.Get(), 0, false);
  if (eng::Button* b = btnTime.Get()) {
    b->onClick.Add(this, [this] { OnClickBtnTime(); });
  }
  SetChildActive(glassBreaker.Get(), 1, false);
  if (gm) gm->ShowInterStartGame("start_mode_glass", LevelType::GlassStepping);
}

void GlassSteppingManager::OnDestroy() {
  LevelManager::OnDestroy();
  if (GameManager* gm = GameManager::Instance()) {
    GameFSM& fsm = gm->GameStateController();
    // The states were handed plain pointers while this class owns the actions, so they must be
    // taken out before the unique_ptrs free them.
    if (preparationAction_) fsm.PreparationState()->RemoveAction(preparationAction_.get());
    if (inGameAction_) fsm.InGameState()->RemoveAction(inGameAction_.get());
    if (reviveAction_) fsm.ReviveGameState()->RemoveAction(reviveAction_.get());
  }
  // The camera comes from the game manager or the engine and may outlive the level, so the move
  // begun by OnPlayerDance is stopped here.
  if (eng::Transform* camera = MainCameraTransform()) eng::KillTweensOf(camera);
}

// [SECTION] Results
void GlassSteppingManager::Register(Character* character) {
  LevelManager::Register(character);
  auto* player = dynamic_cast<GSPlayer*>(character);
  if (!player) return;
  // Done on every registration, also for a player coming back; the listeners below are added once
  // per player.
  SetPlayer(player);
  if (gsPlayer_.Get() == player) return;  // registered again after a revive: already listened to
  gsPlayer_ = player;
  player->OnCharacterVictoryDance.Add(this, [this](GSCharacter*) { OnPlayerDance(); });
  player->OnDie.Add(this, [this](Character*) { OnPlayerDie(); });
}

void GlassSteppingManager::OnPlayerDance() {
  // A dance after the time-out still wins when the player was over the finish before it.
  if (result_ != LevelResult::NotDecided && !(finishedBeforeTimeOut_ && result_ != LevelResult::Win)) return;
  // With Win stored, a further call returns at the check above, so the delayed call made at
  // time-out cannot end the level a second time.
  result_ = LevelResult::Win;
  if (eng::Transform* camera = MainCameraTransform()) {
    eng::TweenMoveY(camera, camera->Position().y - 3.0f, 1.5f).SetEase(eng::Ease::OutQuad);
  }
  EndGame(LevelResult::Win);
}

void GlassSteppingManager::OnPlayerDie() {
  // At time-out result_ is already Lose when the unfinished player is made to die, so that death
  // starts no second delayed ending.
  if (result_ != LevelResult::NotDecided) return;
  result_ = LevelResult::Lose;
  eng::Ref<GlassSteppingManager> self(this);
  eng::Invoke(
      this,
      [self] {
        // Checked again after the delay, because the result may have changed or the game may have
        // ended by then.
        if (self && self->result_ == LevelResult::Lose && !self->IsGameEnded())
          self->EndGame(LevelResult::Lose);
      },
      kLoseDelay);
}

LevelResult GlassSteppingManager::UpdateGameState() {
  if (result_ != LevelResult::NotDecided) return result_;
  if (GameTimeCountDown() > 0.0f) return LevelResult::NotDecided;
  GSPlayer* player = gsPlayer_.Get();
  // Read before the guard attacks and the bridge collapses, so that neither can affect whether the
  // player counts as across.
  finishedBeforeTimeOut_ = player && player->IsFinished();
  result_ = finishedBeforeTimeOut_ ? LevelResult::NotDecided : LevelResult::Lose;
  if (GSSolider* guard = solider.Get()) guard->Attack();
  if (GlassBridge* bridge = glassBridge.Get()) bridge->BlowUpAllGlasses();
  // A dying character may leave characters_, so the loop walks a copy; its references also let it
  // skip one that is gone.
  std::vector<eng::Ref<Character>> all(characters_.begin(), characters_.end());
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    auto* c = dynamic_cast<GSCharacter*>(it->Get());
    if (c && !c->IsFinished()) c->Die();
  }
  eng::Ref<GlassSteppingManager> self(this);
  eng::Invoke(
      this,
      [self] {
        if (!self || self->IsGameEnded()) return;
        GSPlayer* p = self->gsPlayer_.Get();
        // A missing or unfinished player loses after the delay. One who has finished is left to
        // the dance or to the longer call below.
        if (!p || !p->IsFinished()) {
          self->result_ = LevelResult::Lose;
          self->EndGame(LevelResult::Lose);
        }
      },
      kLoseDelay);
  if (finishedBeforeTimeOut_) {
    // The finished player's dance decides; should it never come, the crossing counts.
    eng::Invoke(
        this,
        [self] {
          // Takes the same path as a real dance, so the camera move and the win are the same;
          // nothing happens if the game has ended already.
          if (self && !self->IsGameEnded()) self->OnPlayerDance();
        },
        kFinishRunLimit);
  }
  // A pending win is reported as NotDecided although the time is up.
  return result_ == LevelResult::NotDecided ? LevelResult::NotDecided : LevelResult::Lose;
}

bool GlassSteppingManager::IsRevivable() {
  return GameTimeCountDown() > kReviveMinSeconds;
}

// Moves the time button, the breaker and the tips sideways together; the in-game action slides
// them back to 0 when play starts.
void GlassSteppingManager::SlideHelps(float x) {
  // The casts give the three pointers one common type, which the braced list needs.
  for (eng::Component* c :
       {static_cast<eng::Component*>(btnTime.Get()), static_cast<eng::Component*>(glassBreaker.Get()),
        static_cast<eng::Component*>(tips.Get())}) {
    if (eng::RectTransform* rect = RectOf(c)) eng::TweenAnchorPosX(rect, x, kSlideSeconds);
  }
}

void GlassSteppingManager::EndGame(LevelResult result) {
  if (result == LevelResult::Win) {
    GameManager* gm = GameManager::Instance();
    if (PlayerDataManager* data = gm ? gm->playerDataManager.Get() : nullptr) {
      // A win alone moves the stored count on, so a lost level comes back with the same number of
      // rows.
      data->SetBridgeGlassCount(NextGlassCount(data->GetBridgeGlassCount(minGlass), minGlass, maxGlass));
    }
  }
  SlideHelps(kOffScreenX);
  LevelManager::EndGame(result);
}

// [SECTION] More time
void GlassSteppingManager::OnClickBtnTime() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayFxSound(SoundManager::GameSound::TimeBonus);
  if (!NeedToWatchAds()) {
    GrantMoreTime();
    return;
  }
  eng::Ref<GlassSteppingManager> self(this);
  if (AdManager* ads = AdManager::Instance()) {
    // The answer arrives later, when the level may be gone, hence the checked reference. A reward
    // other than 1 grants nothing.
    ads->ShowAdsRewardWithPopup(
        [self](int reward) {
          if (self && reward == 1) self->GrantMoreTime();
        },
        "video_reward_get_more_time", true);
  }
}

void GlassSteppingManager::GrantMoreTime() {
  // The free path and the ad path both end here, so one check and one RetireOffer serve the two.
  if (!OfferOpen(btnTime.Get())) return;
  // Adds one full levelDuration_ to the total and, through the difference, to the running clock:
  // with 60 s and 25 s left, the total becomes 120 and the clock 85.
  if (inGameAction_) inGameAction_->SetGameDuration(inGameAction_->GameDuration() + levelDuration_);
  RetireOffer(btnTime.Get());
}

}  // namespace game
