// NTFManager: creation, start, results, the guards at time-out, helps and removal.
#include "modes/fight/ntf_manager.h"

#include "data/level_type.h"
#include "data/player_data_manager.h"
#include "eng/audio/audio_source.h"
#include "eng/core/object.h"
#include "eng/core/random.h"
#include "eng/core/transform.h"
#include "eng/render/camera.h"
#include "eng/tween/transform_tweens.h"
#include "eng/ui/button.h"
#include "eng/ui/rect_transform.h"
#include "eng/ui/text.h"
#include "eng/ui/ui_tweens.h"
#include "flow/fsm_state.h"
#include "flow/game_manager.h"
#include "flow/game_ui.h"
#include "flow/sound_manager.h"
#include "modes/fight/ntf_actions.h"
#include "modes/fight/ntf_killer.h"
#include "modes/fight/ntf_player.h"
#include "modes/fight/ntf_snap.h"
#include "services/ad_manager.h"
#include "ui/offer_slot.h"

namespace game {
namespace {

constexpr float kOnScreenX = 0.0f;
constexpr float kSlideSeconds = 0.1f;

void SetChildActive(eng::Component* c, int index, bool active) {
  if (!c || c->GetTransform()->ChildCount() <= index) return;
  c->GetTransform()->GetChild(index)->GetObject()->SetActive(active);
}

eng::Object* ParentObject(eng::Component* c) {
  if (!c) return nullptr;
  eng::Transform* p = c->GetTransform()->Parent();
  return p ? p->GetObject() : c->GetObject();
}

}  // namespace

NTFManager::NTFManager() {
  SetCallbacks(kUpdate);
}

NTFManager::~NTFManager() = default;

NTFManager* NTFManager::Instance() {
  return dynamic_cast<NTFManager*>(LevelManager::Instance());
}

bool NTFManager::NeedToWatchAds() {
  return PlayerDataManager::GetLevelAds(LevelType::NightTimeFight);
}

int NTFManager::NextDifficulty(int difficulty) {
  return difficulty + 1 >= kMaxDifficulty + 1 ? 0 : difficulty + 1;
}

int NTFManager::SwapIndex(int others) {
  if (others <= 0) return -1;
  // Any but the last registered; with one or two others the range would be empty, so the first.
  return others <= 2 ? 0 : eng::Random::Global().Range(0, others - 1);
}

NTFKiller* NTFManager::Killer() const {
  return killer.Get();
}

NTFSnap* NTFManager::NtfSnap() const {
  return ntfSnap.Get();
}

NTFPlayer* NTFManager::Player() const {
  return dynamic_cast<NTFPlayer*>(player_);
}

NTFPlayer* NTFManager::FallenPlayer() const {
  return fallenPlayer_.Get();
}

float NTFManager::GameCountDownTime() const {
  return inGameAction_ ? inGameAction_->GameCountDownTime() : 0.0f;
}

eng::Transform* NTFManager::MainCameraTransform() const {
  if (GameManager* gm = GameManager::Instance()) {
    if (eng::Component* c = gm->MainCamera()) return c->GetTransform();
  }
  eng::Camera* camera = eng::Camera::Main();
  return camera ? camera->GetTransform() : nullptr;
}

// [SECTION] Creation, start and removal
void NTFManager::Awake() {
  if (eng::AudioSource* music = bgm.Get()) music->Stop();
  LevelManager::Awake();
  GameManager* gm = GameManager::Instance();
  GameFSM* fsm = gm ? &gm->GameStateController() : nullptr;
  preparationAction_ = std::make_unique<NTFPreparationAction>(fsm ? fsm->PreparationState() : nullptr);
  inGameAction_ = std::make_unique<NTFInGameAction>(fsm ? fsm->InGameState() : nullptr, this, gameTime,
                                                    txtTime.Get(), txtKillCount.Get());
  reviveAction_ = std::make_unique<NTFReviveAction>(fsm ? fsm->ReviveGameState() : nullptr, this);
  std::vector<eng::Ref<eng::Object>> turnOff;
  turnOff.emplace_back(ParentObject(txtTime.Get()));
  if (txtKillThemAll) turnOff.emplace_back(txtKillThemAll->GetObject());
  turnOff.emplace_back(ParentObject(txtKillCount.Get()));
  if (bgm) turnOff.emplace_back(bgm->GetObject());
  endGameAction_ =
      std::make_unique<NTFEndGameAction>(fsm ? fsm->EndGameState() : nullptr, this, std::move(turnOff));
  if (fsm) {
    fsm->PreparationState()->AddAction(preparationAction_.get());
    fsm->InGameState()->AddAction(inGameAction_.get());
    fsm->ReviveGameState()->AddAction(reviveAction_.get());
    fsm->EndGameState()->AddAction(inGameAction_.get());
    fsm->EndGameState()->AddAction(endGameAction_.get());
  }
  levelDifficulty_ = PlayerDataManager::GetNTFLevelDifficulty();
  if (!NeedToWatchAds()) SetChildActive(btnTime.Get(), 0, false);
  if (eng::Button* b = btnTime.Get()) b->onClick.Add(this, [this] { OnClickBtnTime(); });
  SetChildActive(ntfSnap.Get(), 1, false);
  if (eng::Button* b = btnClosePowerUp.Get()) b->onClick.Add(this, [this] { OnClickClosePowerUp(); });
}

void NTFManager::Start() {
  LevelManager::Start();
  NTFPlayer* player = Player();
  if (characters_.size() < 2 || !player) {
    SetUpCamera();
    return;
  }
  std::erase(characters_, static_cast<Character*>(player));
  const int index = SwapIndex(static_cast<int>(characters_.size()));
  Character* other = characters_[static_cast<size_t>(index)];
  eng::Transform* a = player->GetTransform();
  eng::Transform* b = other->GetTransform();
  const eng::Vec3 pa = a->Position();
  a->SetPosition(b->Position());
  b->SetPosition(pa);
  characters_.push_back(player);
  SetUpCamera();
  if (GameManager* gm = GameManager::Instance())
    gm->ShowInterStartGame("start_mode_ntf", LevelType::NightTimeFight);
}

void NTFManager::OnDestroy() {
  LevelManager::OnDestroy();
  if (GameManager* gm = GameManager::Instance()) {
    GameFSM& fsm = gm->GameStateController();
    if (preparationAction_) fsm.PreparationState()->RemoveAction(preparationAction_.get());
    if (inGameAction_) {
      fsm.InGameState()->RemoveAction(inGameAction_.get());
      fsm.EndGameState()->RemoveAction(inGameAction_.get());
    }
    if (endGameAction_) fsm.EndGameState()->RemoveAction(endGameAction_.get());
    if (reviveAction_) fsm.ReviveGameState()->RemoveAction(reviveAction_.get());
  }
  if (eng::Transform* camera = MainCameraTransform()) eng::KillTweensOf(camera);
}

void NTFManager::SetUpCamera() {
  eng::Transform* camera = MainCameraTransform();
  if (!camera || !cameraTransform) {
    SetMovementJoystickEnabled(true);
    return;
  }
  // Placed at once (a zero-length tween would land a frame later, after the first frame is shown).
  eng::KillTweensOf(camera);
  camera->SetPositionAndRotation(cameraTransform->Position(), cameraTransform->Rotation());
  SetMovementJoystickEnabled(true);
}

void NTFManager::Update() {
  if (eng::Text* count = txtKillCount.Get()) count->SetText(std::to_string(characters_.size()));
}

// [SECTION] Results
void NTFManager::Register(Character* character) {
  LevelManager::Register(character);
  if (auto* player = dynamic_cast<NTFPlayer*>(character)) SetPlayer(player);
}

void NTFManager::Unregister(Character* character) {
  if (auto* player = dynamic_cast<NTFPlayer*>(character); player && player == player_) fallenPlayer_ = player;
  LevelManager::Unregister(character);
  UpdateGameState();
}

LevelResult NTFManager::UpdateGameState() {
  if (result_ != LevelResult::NotDecided) return result_;
  // The player leaves the list when it dies.
  const bool playerDead = !Player() || Player()->IsDead();
  const bool timeLeft = GameCountDownTime() > 0.0f;
  if (playerDead) {
    if (inGameAction_ && inGameAction_->HasInitialized()) EndGame(LevelResult::Lose);
    return result_;
  }
  if (characters_.size() == 1 && timeLeft) {
    EndGame(LevelResult::Win);
    levelDifficulty_ = NextDifficulty(levelDifficulty_);
    PlayerDataManager::SetNTFLevelDifficulty(levelDifficulty_);
    return result_;
  }
  if (!timeLeft && inGameAction_ && inGameAction_->HasInitialized()) {
    if (NTFPlayer* p = Player()) p->ActivateShield(false);
    std::vector<NTFCharacter*> all;
    for (Character* c : characters_) {
      if (auto* n = dynamic_cast<NTFCharacter*>(c)) all.push_back(n);
    }
    if (NTFKiller* k = killer.Get()) k->Kill(all);
  }
  return LevelResult::NotDecided;
}

void NTFManager::EndGame(LevelResult result) {
  if (!Player() || Player()->IsDead()) result = LevelResult::Lose;
  result_ = result;
  LevelManager::EndGame(result);
}

bool NTFManager::IsRevivable() {
  return GameCountDownTime() > kReviveMinSeconds;
}

// [SECTION] Helps
void NTFManager::ShowHelps() {
  for (eng::Component* c :
       {static_cast<eng::Component*>(btnTime.Get()), static_cast<eng::Component*>(ntfSnap.Get())}) {
    if (auto* rect = c ? c->GetObject()->GetComponent<eng::RectTransform>() : nullptr)
      eng::TweenAnchorPosX(rect, kOnScreenX, kSlideSeconds);
  }
  SetChildActive(ntfSnap.Get(), 1, true);
}

void NTFManager::OnClickClosePowerUp() {
  if (eng::Object* panel = powerUpPanel.Get()) panel->SetActive(false);
  ShowHelps();
  GameManager* gm = GameManager::Instance();
  if (IGameUi* ui = gm ? gm->GetUi() : nullptr) ui->ActiveTutHand(true);
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
}

void NTFManager::OnClickBtnTime() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayFxSound(SoundManager::GameSound::TimeBonus);
  if (!NeedToWatchAds()) {
    GrantMoreTime();
    return;
  }
  eng::Ref<NTFManager> self(this);
  if (AdManager* ads = AdManager::Instance()) {
    ads->ShowAdsRewardWithPopup(
        [self](int reward) {
          if (self && reward == 1) self->GrantMoreTime();
        },
        "video_reward_get_more_time", true);
  }
}

void NTFManager::GrantMoreTime() {
  if (!OfferOpen(btnTime.Get())) return;
  if (inGameAction_) inGameAction_->SetGameTime(inGameAction_->GameTime() * 2.0f);
  RetireOffer(btnTime.Get());
}

}  // namespace game
