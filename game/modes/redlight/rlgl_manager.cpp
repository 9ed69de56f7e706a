// RLGLManager: creation of the actions, start, the result, the leader, extra time, camera and removal.
#include "modes/redlight/rlgl_manager.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "characters/camera_controller.h"
#include "characters/death_slow_motion.h"
#include "data/game_layers.h"
#include "data/level_type.h"
#include "data/player_data_manager.h"
#include "eng/audio/audio_source.h"
#include "eng/core/log.h"
#include "eng/core/object.h"
#include "eng/core/random.h"
#include "eng/core/time.h"
#include "eng/physics/physics.h"
#include "eng/render/camera.h"
#include "eng/render/text_mesh.h"
#include "eng/tween/transform_tweens.h"
#include "eng/ui/button.h"
#include "eng/ui/graphic.h"
#include "eng/ui/rect_transform.h"
#include "eng/ui/text.h"
#include "eng/ui/ui_image.h"
#include "eng/ui/ui_tweens.h"
#include "flow/game_manager.h"
#include "flow/game_ui.h"
#include "flow/sound_manager.h"
#include "modes/redlight/doll.h"
#include "modes/redlight/red_light_green_light.h"
#include "modes/redlight/rlgl_action.h"
#include "modes/redlight/rlgl_character.h"
#include "modes/redlight/rlgl_end_game_action.h"
#include "modes/redlight/rlgl_player.h"
#include "modes/redlight/rlgl_preparation_action.h"
#include "modes/redlight/rlgl_revive_action.h"
#include "services/rewarded_offer.h"
#include "ui/offer_slot.h"

namespace game {
namespace {

// The anchored x at which both offer buttons rest. OnClickBtnNoThanks slides them here, and
// RLGLReviveAction puts them at the same 0 with its own literal, so the two have to change
// together.
constexpr float kButtonOnScreenX = 0.0f;
constexpr float kButtonSlideSeconds = 0.1f;
constexpr int kWonDifficulty = 3;
constexpr float kReviveMinSeconds = 3.0f;

// Whole seconds are floored and negative times read as zero, so 75.9 gives "01:15" and -2 gives
// "00:00". Minutes are not folded into hours: 3600 gives "60:00".
std::string ClockText(float seconds) {
  const int whole = static_cast<int>(std::floor(std::max(0.0f, seconds)));
  return fmt::format("{:02}:{:02}", whole / 60, whole % 60);
}

// Does nothing for a null component or one with too few children, so callers need not check
// optional scene fields. Index 1 needs at least two children.
void SetChildActive(eng::Component* c, int index, bool active) {
  if (!c || c->GetTransform()->ChildCount() <= index) return;
  c->GetTransform()->GetChild(index)->GetObject()->SetActive(active);
}

IGameUi* Ui() {
  GameManager* gm = GameManager::Instance();
  return gm ? gm->GetUi() : nullptr;
}

}  // namespace

RLGLManager::RLGLManager() {
  SetCallbacks(kUpdate);
}

// Defined here rather than in the header because the unique_ptr members need the complete action
// types to delete them, and the header only forward-declares those.
RLGLManager::~RLGLManager() = default;

RLGLManager* RLGLManager::Instance() {
  return dynamic_cast<RLGLManager*>(LevelManager::Instance());
}

// [SECTION] Creation, start and removal
void RLGLManager::Awake() {
  levelDifficulty_ = PlayerDataManager::GetRLGLLevelDifficulty();
  if (Doll* d = doll.Get()) {
    dollObject_ = d->GetObject();
    dollSing_ = d->dollSing;
    dollBlood_ = d->fxBlood;
    dollShootClip_ = d->GetAudioClip(Doll::Sound::Shoot);
    if (eng::ClipRef r = d->GetAudioClip(Doll::Sound::Rotation)) {
      // Without a Rotation clip the length stays 0, and the warning computed below falls to its
      // 0.25 s floor.
      rotationClipLength_ = r->Length();
    } else {
      eng::Log::Error("RLGLManager: the doll has no Rotation clip; the light cycle runs without turns");
    }
  }
  const float r = rotationClipLength_;
  // Each step of difficulty takes a third of the turn clip off the warning, never going below 0.25
  // s. With a 1.5 s clip, difficulty 1 gives 1.0 s, 2 gives 0.5 s, and 3 gives 0, raised to 0.25
  // s. The sign of the difficulty makes no difference.
  const float warning = std::max(0.25f, r - (r / 3.0f) * static_cast<float>(std::abs(levelDifficulty_)));
  if (eng::TextMesh* field = txtTime.Get()) field->SetText(ClockText(rule.gameTime));

  // The contestants ignore corpses: the dead lie on a layer the living walk through.
  eng::Physics::IgnoreLayerCollision(RLGLCharacter::kCorpseLayer, layers::kContestant, true);

  const RLGLActionParts parts{txtTime,       txtTimeUGUI, alivePlayerCountUGUI,
                              imgGreenLight, imgRedLight, redLightGreenLight};
  if (GameManager* gm = GameManager::Instance()) {
    GameFSM& fsm = gm->GameStateController();
    // The states are handed raw pointers while this manager keeps ownership. This one action
    // serves both the in-game and the end-game state, so OnDestroy has to take it out of both.
    rlglAction_ = std::make_unique<RLGLAction>(fsm.InGameState(), this, parts, warning);
    fsm.InGameState()->AddAction(rlglAction_.get());
    fsm.EndGameState()->AddAction(rlglAction_.get());
    rlglPreparationAction_ = std::make_unique<RLGLPreparationAction>(fsm.PreparationState());
    fsm.PreparationState()->AddAction(rlglPreparationAction_.get());
    rlglReviveAction_ = std::make_unique<RLGLReviveAction>(fsm.ReviveGameState(), this);
    fsm.ReviveGameState()->AddAction(rlglReviveAction_.get());
    std::vector<eng::Ref<eng::Object>> turnOff;
    // Picks the parent's object so that a text goes together with whatever surrounds it, or the
    // text's own object when it has no parent. A missing text gives null, so the list passed to
    // the end-game action can hold null entries.
    auto parentOf = [](eng::Component* c) -> eng::Object* {
      if (!c) return nullptr;
      eng::Transform* p = c->GetTransform()->Parent();
      return p ? p->GetObject() : c->GetObject();
    };
    turnOff.emplace_back(parentOf(txtTimeUGUI.Get()));
    turnOff.emplace_back(parentOf(alivePlayerCountUGUI.Get()));
    if (redLightGreenLight) turnOff.emplace_back(redLightGreenLight->GetObject());
    rlglEndGameAction_ = std::make_unique<RLGLEndGameAction>(fsm.EndGameState(), this, std::move(turnOff));
    fsm.EndGameState()->AddAction(rlglEndGameAction_.get());
  } else {
    // Without the game flow (tools, tests) the in-game action still exists, unattached.
    rlglAction_ = std::make_unique<RLGLAction>(nullptr, this, parts, warning);
  }

  // When the extra time costs no video, the button's video icon is hidden.
  if (!NeedToWatchAds()) SetChildActive(btnTime.Get(), 0, false);
  if (eng::Button* b = btnTime.Get()) {
    b->onClick.Add(this, [this] { OnClickBtnTime(); });
  }
  // The highlight circle stays hidden until OnClickBtnNoThanks reveals the button.
  SetChildActive(dollExplosion.Get(), 1, false);
  if (eng::Button* b = btnNoThanks.Get()) {
    b->onClick.Add(this, [this] { OnClickBtnNoThanks(); });
  }
  LevelManager::Awake();
}

void RLGLManager::Start() {
  LevelManager::Start();
  RLGLPlayer* player = Player();
  if (player && characters_.size() >= 2 && isRandomPlayerPosition) {
    // The player leaves the list for the draw so that it cannot be picked as its own partner. The
    // size check above guarantees someone is left to pick. It is put back at the end, which makes
    // it last in list order.
    std::erase(characters_, static_cast<Character*>(player));
    Character* other = characters_[static_cast<size_t>(
        eng::Random::Global().Range(0, static_cast<int>(characters_.size())))];
    eng::Transform* a = player->GetTransform();
    eng::Transform* b = other->GetTransform();
    // Only the positions are exchanged; each contestant keeps its rotation. The camera is set up
    // after this, since it is placed from the player's final position.
    const eng::Vec3 pa = a->Position();
    a->SetPosition(b->Position());
    b->SetPosition(pa);
    characters_.push_back(player);
    SetUpCamera();
    if (GameManager* gm = GameManager::Instance())
      gm->ShowInterStartGame("start_mode_gl", LevelType::RedLightGreenLight);
  } else {
    SetUpCamera();
  }
}

// The game states outlive this level's actions, which die with the manager's unique_ptrs. Every
// action attached in Awake must therefore be removed here, or a state would be left with a
// dangling pointer.
void RLGLManager::OnDestroy() {
  LevelManager::OnDestroy();
  if (GameManager* gm = GameManager::Instance()) {
    GameFSM& fsm = gm->GameStateController();
    if (rlglAction_) {
      fsm.InGameState()->RemoveAction(rlglAction_.get());
      fsm.EndGameState()->RemoveAction(rlglAction_.get());
    }
    if (rlglPreparationAction_) fsm.PreparationState()->RemoveAction(rlglPreparationAction_.get());
    if (rlglReviveAction_) fsm.ReviveGameState()->RemoveAction(rlglReviveAction_.get());
    if (rlglEndGameAction_) fsm.EndGameState()->RemoveAction(rlglEndGameAction_.get());
  }
  // The camera may belong to the game manager rather than to this level, so tweens started on it
  // here must not run on.
  if (eng::Transform* camera = MainCameraTransform()) eng::KillTweensOf(camera);
}

// [SECTION] Properties
float RLGLManager::FinishLineZ() const {
  // Without a finish line the answer is infinity, so no contestant's z can reach it.
  return finishLine ? finishLine->Position().z : std::numeric_limits<float>::infinity();
}

bool RLGLManager::IsRedLight() const {
  return rlglAction_ && rlglAction_->IsRedLight();
}

float RLGLManager::StateCountDownTime() const {
  return rlglAction_ ? rlglAction_->StateCountDownTime() : 0.0f;
}

RLGLPlayer* RLGLManager::Player() const {
  return dynamic_cast<RLGLPlayer*>(player_);
}

Doll* RLGLManager::GetDoll() const {
  return doll.Get();
}

RLGLCharacter* RLGLManager::TopCharacter() const {
  return topCharacter_.Get();
}

eng::AudioSource* RLGLManager::DollSingSource() const {
  return dollSing_.Get();
}

bool RLGLManager::NeedToWatchAds() const {
  return PlayerDataManager::GetLevelAds(LevelType::RedLightGreenLight);
}

bool RLGLManager::IsRevivable() {
  // The comparison is strict: with exactly 3 s left on the clock there is no revive, and without
  // an in-game action there is none either.
  return rlglAction_ && rlglAction_->GameCountDownTime() > kReviveMinSeconds;
}

// [SECTION] Contestants and the result
void RLGLManager::Register(Character* character) {
  LevelManager::Register(character);
  // Other kinds of character are still registered by the base class, but they take no part in the
  // finishing order.
  auto* c = dynamic_cast<RLGLCharacter*>(character);
  if (!c) return;
  c->OnSafeStateChanged.Add(
      this, [this](RLGLCharacter* who, bool isSafe) { OnPlayerSafeStateChanged(who, isSafe); });
  if (auto* player = dynamic_cast<RLGLPlayer*>(c)) {
    // Settles the loss at the moment of death instead of waiting for the next Update.
    player->OnDie.Add(this, [this](Character*) { UpdateGameState(); });
    SetPlayer(player);
  }
}

void RLGLManager::OnPlayerSafeStateChanged(RLGLCharacter* character, bool isSafe) {
  if (!isSafe) return;
  // The arrival order is the rank that RLGLUiWin looks up, so the entry has to be in place before
  // UpdateGameState can end the game with a win. Losing the safe state later does not remove it.
  reachedFinishLineRank_.emplace_back(character);
  if (character == Player()) UpdateGameState();
}

LevelResult RLGLManager::UpdateGameState() {
  // The first decision holds. result_ is also set before EndGame below, so a nested call or the
  // poll from Update returns here and cannot end the game twice.
  if (result_ != LevelResult::NotDecided) return result_;
  RLGLPlayer* player = Player();
  if (!player) return result_;
  // Death is tested before safety, so a player who is both dead and safe loses.
  if (player->IsDead()) {
    result_ = LevelResult::Lose;
    // Kept for RLGLReviveAction, which looks for a clear spot near this point once the dead player
    // may be gone.
    playerDeadPos_ = player->GetTransform()->Position();
    GameManager* gm = GameManager::Instance();
    if (IGameUi* ui = gm ? gm->GetUi() : nullptr) ui->SetDeathCaption(DeathCaption(player->GetDeathCause()));
    PlayDeathSlowMotion(gm);
    EndGame(LevelResult::Lose);
  } else if (player->IsSafe()) {
    result_ = LevelResult::Win;
    EndGame(LevelResult::Win);
  }
  return result_;
}

void SetLightBannerShown(eng::UIImage* banner, bool shown) {
  if (!banner) return;
  // Switches the graphics rather than the object's active state, inactive children included, so
  // the banner object itself stays as it was and RLGLReviveAction can bring it back with the same
  // call.
  for (eng::Graphic* g : banner->GetObject()->GetComponentsInChildren<eng::Graphic>(true))
    g->SetEnabled(shown);
}

void RLGLManager::EndGame(LevelResult levelResult) {
  LevelManager::EndGame(levelResult);
  SetLightBannerShown(imgGreenLight.Get(), false);
  SetLightBannerShown(imgRedLight.Get(), false);
  if (levelResult == LevelResult::Win) {
    // Stored for later loads, where a difficulty of 3 brings the warning in Awake down to its
    // floor. The running action keeps the warning it was built with, and a loss leaves the stored
    // value alone.
    levelDifficulty_ = kWonDifficulty;
    PlayerDataManager::SetRLGLLevelDifficulty(kWonDifficulty);
  }
}

void RLGLManager::OnEndGameExit() {
  // Undoes the lowering to 0.2 that RLGLUiWin::Init applies to the same source.
  if (eng::AudioSource* source = dollSing_.Get()) source->SetVolume(1.0f);
}

void RLGLManager::KillOneUnsafeAtTimeOut() {
  if (Doll* d = doll.Get()) {
    d->KillAllUnsafe();
  } else {
    // With the doll gone, the kill uses the blood template, audio source and shot clip that Awake
    // copied from it.
    KillFirstUnsafe(characters_, dollBlood_, dollSing_.Get(), dollShootClip_);
  }
}

void RLGLManager::SetRevivedPlayer(RLGLPlayer* player) {
  if (!player) return;
  // RLGLReviveAction calls this before it restarts the level, so Player() already returns the new
  // contestant when play resumes.
  SetPlayer(player);
  SetCameraFollowing(true);
}

// [SECTION] Per frame
void RLGLManager::Update() {
  if (eng::Text* counter = alivePlayerCountUGUI.Get()) counter->SetText(std::to_string(characters_.size()));
  // Polled each frame as well as on the death and safe events, so a change that raised neither is
  // still noticed.
  UpdateGameState();
  UpdateLeader();
}

void RLGLManager::UpdateLeader() {
  // Once anyone has finished, the crown stays with its current holder.
  if (!reachedFinishLineRank_.empty()) return;
  RLGLCharacter* leader = nullptr;
  float best = -std::numeric_limits<float>::infinity();
  for (Character* c : characters_) {
    auto* rc = dynamic_cast<RLGLCharacter*>(c);
    if (!rc) continue;
    const float z = rc->GetTransform()->Position().z;
    // The greatest z leads, and the strict comparison gives a tie to the earlier entry: for z
    // values 4, 9, 9 the second contestant wins. Starting from minus infinity lets negative
    // positions count.
    if (z > best) {
      best = z;
      leader = rc;
    }
  }
  if (characters_.empty()) leader = Player();
  if (leader && leader != topCharacter_.Get()) {
    // The old leader's handle is null once it has been removed, in which case there is no crown to
    // take off.
    if (RLGLCharacter* old = topCharacter_.Get()) old->ActivateCrown(false);
    leader->ActivateCrown(true);
  }
  topCharacter_ = leader;
}

// [SECTION] Camera
void RLGLManager::SetUpCamera() {
  RLGLPlayer* player = Player();
  eng::Transform* camera = MainCameraTransform();
  if (!player || !camera) {
    // The joystick comes on even without a player or camera, because RLGLPreparationAction waits
    // for its first movement to start the level.
    SetMovementJoystickEnabled(true);
    return;
  }
  // The follow keeps the framing the level starts with.
  if (CameraController* rig = CameraRig()) rig->offset = {0.0f, 12.0f, -21.0f};
  // Placed at once, not by zero-length tweens (those land a frame later): the first frame the
  // loading cover lifts from already shows the level's framing.
  eng::KillTweensOf(camera);
  const eng::Vec3 p = player->GetTransform()->Position();
  // Uses the same 12 up and 21 back as the rig's offset above; if they differed, the view would
  // shift when following begins. A player at (2, 0, -30) puts the camera at (2, 12, -51), pitched
  // by 16 degrees.
  camera->SetPositionAndRotation({p.x, p.y + 12.0f, p.z - 21.0f}, eng::Euler(16.0f, 0.0f, 0.0f));
  SetMovementJoystickEnabled(true);
}

eng::Transform* RLGLManager::MainCameraTransform() const {
  if (GameManager* gm = GameManager::Instance()) {
    if (eng::Component* c = gm->MainCamera()) return c->GetTransform();
  }
  eng::Camera* camera = eng::Camera::Main();
  return camera ? camera->GetTransform() : nullptr;
}

CameraController* RLGLManager::CameraRig() const {
  eng::Transform* camera = MainCameraTransform();
  return camera ? camera->GetObject()->GetComponent<CameraController>() : nullptr;
}

void RLGLManager::SetCameraFollowing(bool following) {
  if (CameraController* rig = CameraRig()) rig->SetIsFollowing(following);
}

bool RLGLManager::IsCameraFollowing() const {
  const CameraController* rig = CameraRig();
  return rig && rig->IsFollowing();
}

// [SECTION] Offers
void RLGLManager::OnClickBtnTime() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayFxSound(SoundManager::GameSound::TimeBonus);
  // The reward may arrive after the level has been unloaded, so the callback holds a handle and
  // tests it instead of capturing a bare this.
  eng::Ref<RLGLManager> self(this);
  PayForOffer(NeedToWatchAds(), "video_reward_get_more_time", [self] {
    if (self) self->GrantExtraTime();
  });
}

void RLGLManager::GrantExtraTime() {
  // Together with RetireOffer below, this stops a second reward from adding time again.
  if (!OfferOpen(btnTime.Get())) return;
  // Must come before the doubling, so the clock gains the old length. With 60 s, the clock gets 60
  // more, the rule becomes 120 and the field reads "02:00".
  if (rlglAction_) rlglAction_->AddTime(rule.gameTime);
  rule.gameTime *= 2.0f;
  RetireOffer(btnTime.Get());
  if (eng::TextMesh* field = txtTime.Get()) field->SetText(ClockText(rule.gameTime));
}

void RLGLManager::OnClickBtnNoThanks() {
  // The offers close with their own button (they stay through the start of play until then).
  if (eng::Object* panel = powerUpPanel.Get()) panel->SetActive(false);
  if (eng::RectTransform* rect = dollExplosion.Get())
    eng::TweenAnchorPosX(rect, kButtonOnScreenX, kButtonSlideSeconds);
  if (eng::Button* b = btnTime.Get()) {
    if (auto* rect = b->GetObject()->GetComponent<eng::RectTransform>()) {
      eng::TweenAnchorPosX(rect, kButtonOnScreenX, kButtonSlideSeconds);
    }
  }
  SetChildActive(dollExplosion.Get(), 1, true);
  // The hand points to the joystick step that follows; RLGLPreparationAction::OnExit hides it when
  // play starts.
  if (IGameUi* ui = Ui()) ui->ActiveTutHand(true);
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
}

}  // namespace game
