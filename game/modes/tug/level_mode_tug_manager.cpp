// LevelModeTugManager: creation, the player's place, the pull, falls, the clock and the end.
#include "modes/tug/level_mode_tug_manager.h"

#include <algorithm>

#include "characters/camera_controller.h"
#include "characters/camera_follow.h"
#include "data/level_type.h"
#include "data/player_data_manager.h"
#include "eng/audio/audio_source.h"
#include "eng/core/log.h"
#include "eng/core/object.h"
#include "eng/core/time.h"
#include "eng/input/input_system.h"
#include "eng/physics/physics.h"
#include "eng/tween/transform_tweens.h"
#include "eng/tween/tween.h"
#include "eng/ui/button.h"
#include "eng/ui/rect_transform.h"
#include "eng/ui/text.h"
#include "flow/game_manager.h"
#include "flow/sound_manager.h"
#include "modes/tug/character_tug.h"
#include "modes/tug/tug_actions.h"
#include "modes/tug/tug_freeze.h"
#include "modes/tug/ui_choose_position.h"
#include "modes/tug/ui_force_bar.h"
#include "services/rewarded_offer.h"
#include "ui/offer_slot.h"

namespace game {
namespace {

void SetShown(eng::Object* o, bool shown) {
  if (o) o->SetActive(shown);
}

void SetFirstChildActive(eng::Component* c, bool active) {
  if (c && c->GetTransform()->ChildCount() > 0)
    c->GetTransform()->GetChild(0)->GetObject()->SetActive(active);
}

void PlaySound(SoundManager::GameSound s) {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayFxSound(s);
}

// Skips references whose contestant no longer exists and copies the rest as raw pointers, so a
// caller can walk the result even while RemovePlayer is erasing from the source list. The pointers
// are meant for immediate use, not for keeping.
std::vector<CharacterTug*> Live(const std::vector<eng::Ref<CharacterTug>>& list) {
  std::vector<CharacterTug*> out;
  out.reserve(list.size());
  for (const auto& c : list) {
    if (c) out.push_back(c.Get());
  }
  return out;
}

}  // namespace

LevelModeTugManager::LevelModeTugManager() {
  SetCallbacks(0);
}

LevelModeTugManager::~LevelModeTugManager() = default;

LevelModeTugManager* LevelModeTugManager::Instance() {
  // The cast gives null both when there is no level manager and when the current one belongs to
  // another mode, so callers need a single null check.
  return dynamic_cast<LevelModeTugManager*>(LevelManager::Instance());
}

// [SECTION] Creation, start and removal
void LevelModeTugManager::Awake() {
  if (UiForceBar* bar = uiforceBar.Get()) bar->GetObject()->SetActive(false);
  // Each action is handed to its state as a raw pointer while this class keeps ownership, which is
  // why OnDestroy has to take all three out again before the members are destroyed.
  if (GameManager* gm = GameManager::Instance()) {
    GameFSM& fsm = gm->GameStateController();
    inGameAction_ = std::make_unique<TugInGameAction>(fsm.InGameState(), this);
    fsm.InGameState()->AddAction(inGameAction_.get());
    prepareAction_ = std::make_unique<TugPrepareAction>(fsm.PreparationState(), this);
    fsm.PreparationState()->AddAction(prepareAction_.get());
    endGamelAction_ = std::make_unique<TugEndGameAction>(fsm.EndGameState(), this);
    fsm.EndGameState()->AddAction(endGamelAction_.get());
  }
  if (!NeedToWatchAds()) SetFirstChildActive(btnTime.Get(), false);
  if (eng::Button* b = btnTime.Get()) {
    b->onClick.Add(this, [this] { OnClickBtnTime(); });
  }
  LevelManager::Awake();
  if (TugFreeze* freeze = tugFreeze.Get()) freeze->ShowAttention(false);
  // Gravity is global to the physics world, so the value found here is saved before it is
  // overwritten. The flag tells OnDestroy that the saved value was really read and is not just the
  // member's default.
  globalGravity = eng::Physics::Gravity();
  eng::Physics::SetGravity({0.0f, gravity, 0.0f});
  gravitySet_ = true;
  clock_.SetText(txtTime.Get());
  clock_.SetFastAlarm(true);
  clock_.Reset(gameCountDownTime);
}

void LevelModeTugManager::Start() {
  // The pull is computed from these two counts, not from the list sizes. They are taken once here
  // and afterwards change only when RemovePlayer updates them.
  countCompetitor = static_cast<int>(Competitors().size());
  countMineCharacter = static_cast<int>(MineCharacters().size());
  SetShown(ObjNope.Get(), false);
  const float ratio = PlayerDataManager::GetRatioDiffGameTug();
  eng::Log::Info("ratio {}", ratio);
  // The stored ratio scales the zone for this whole level: 0.5 with a base size of 200 gives a
  // zone 100 units wide.
  OffsetDiffSize = ratio * offsetBaseSize;
  if (GameManager* gm = GameManager::Instance()) {
    // The tug camera rig carries the main camera: its usual follow of the player stands down.
    if (auto* rig = dynamic_cast<CameraController*>(gm->MainCamera())) rig->SetIsFollowing(false);
    gm->OnLevelFinishedLoading(this);
    gm->ShowInterStartGame("start_mode_tug", LevelType::Tug);
  }
}

void LevelModeTugManager::OnDestroy() {
  LevelManager::OnDestroy();
  if (GameManager* gm = GameManager::Instance()) {
    GameFSM& fsm = gm->GameStateController();
    if (inGameAction_) fsm.InGameState()->RemoveAction(inGameAction_.get());
    if (prepareAction_) fsm.PreparationState()->RemoveAction(prepareAction_.get());
    if (endGamelAction_) fsm.EndGameState()->RemoveAction(endGamelAction_.get());
  }
  if (gravitySet_) eng::Physics::SetGravity(globalGravity);
  // A closing pull from PullRopeTo may still be running when the level is removed, so the rope's
  // tweens are dropped together with it.
  if (eng::Transform* rope = transParentTug.Get()) eng::KillTweensOf(rope);
  eng::KillTweensOf(this);
}

// [SECTION] Properties
std::vector<CharacterTug*> LevelModeTugManager::Competitors() const {
  return Live(ListCharacterCompetitor);
}

std::vector<CharacterTug*> LevelModeTugManager::MineCharacters() const {
  return Live(ListMineCharacter);
}

CharacterTug* LevelModeTugManager::PlayerTug() const {
  for (const auto& c : ListMineCharacter) {
    if (c && c->IsPlayer()) return c.Get();
  }
  return nullptr;
}

float LevelModeTugManager::RopeZ() const {
  const eng::Transform* rope = transParentTug.Get();
  // A missing rope reads as 0, the same as a centred one, and OnUpdateInGame counts 0 as a loss
  // when the clock ends.
  return rope ? rope->LocalPosition().z : 0.0f;
}

float LevelModeTugManager::MarkerX() const {
  const UiForceBar* bar = uiforceBar.Get();
  // The fill is turned into bar units: a fill of 0.5 with a bound of 600 puts the marker at 300.
  return bar ? bar->Fill() * bound : 0.0f;
}

bool LevelModeTugManager::NeedToWatchAds() const {
  return PlayerDataManager::GetLevelAds(LevelType::Tug);
}

// [SECTION] Setting up
void LevelModeTugManager::SetupLevel() {
  ResetLevelState();
}

void LevelModeTugManager::SetupPlayer(bool isForcePlayer) {
  // EndGame stores 1 after a win and leaves the value alone after a loss, so while it is still 0
  // the player keeps getting member 2.
  SetupPlayer(PlayerDataManager::GetDiffGameTug() == 0 ? kFirstGameMember : kLaterGameMember, isForcePlayer);
}

void LevelModeTugManager::SetupPlayer(int pos, bool isForcePosPlayer) {
  // The role is taken from the whole team before it is given to one member, so calling this again
  // with another position cannot leave two players. Members that did not hold the role return
  // early from SetIsPlayerTug and are not dressed again.
  for (const auto& c : ListMineCharacter) {
    if (!c) continue;
    SetShown(c->ObjIndicator.Get(), false);
    c->SetIsPlayerTug(false);
  }
  const int count = static_cast<int>(ListMineCharacter.size());
  if (count == 0) {
    eng::Log::Warning("LevelModeTugManager::SetupPlayer: the player's team is empty");
    return;
  }
  const auto at = [&](int index) {
    // Positions beyond the team fall back to the last member: index 9 in a team of 4 becomes 3.
    // The empty team has to be handled before this, because clamp needs an upper bound that is not
    // below the lower one.
    return ListMineCharacter[static_cast<size_t>(std::clamp(index, 0, count - 1))].Get();
  };
  if (CharacterTug* player = at(isForcePosPlayer ? kOfferedMember : pos)) {
    player->SetIsPlayerTug(true);
    SetShown(player->ObjIndicator.Get(), true);
    SetPlayer(player);
  }
  // With the offer, the player and the camera's subject differ: the player becomes member 9 while
  // the camera node is placed at member 3. Without it both use the same position.
  CharacterTug* followed = at(isForcePosPlayer ? kOfferedCameraMember : pos);
  if (eng::Transform* node = transCamFollow.Get(); node && followed) {
    node->SetPosition(followed->GetTransform()->Position());
    if (CameraFollow* rig = cameFollow.Get()) rig->TransCharacter = node;
  }
}

void LevelModeTugManager::OnPositionChosen() {
  if (TugFreeze* freeze = tugFreeze.Get()) freeze->ShowAttention(true);
  SetShown(txtTapToTug.Get(), true);
  SetShown(objTapToTug.Get(), true);
}

// [SECTION] The pull
void LevelModeTugManager::StartLevel() {
  LevelManager::StartLevel();
  if (UiForceBar* bar = uiforceBar.Get()) bar->GetObject()->SetActive(true);
  for (CharacterTug* c : Competitors()) c->Tug();
  for (CharacterTug* c : MineCharacters()) c->Tug();
}

void LevelModeTugManager::OnUpdateInGame() {
  // Once a result is set, taps, the drain, the clock and the rope's steps all stop here, which
  // leaves the rope to the tween started by PullRopeTo.
  if (result_ != LevelResult::NotDecided) return;
  UiForceBar* bar = uiforceBar.Get();
  const eng::InputSystem* input = eng::InputSystem::Get();
  if (input && input->PointerPressed() && bar) {
    bar->SetForceBarPlayer(forcePlayer);
    PlaySound(SoundManager::GameSound::Tap_Tug);
  }
  // The drain is scaled by frame time while a tap adds a fixed amount. With the defaults, 0.2 lost
  // per second against 0.05 per tap, four taps a second hold the fill level.
  if (bar) bar->SetForceBarPlayer(speedDown * eng::Time::DeltaTime());
  CheckRealtimeResult();
  // The clock is ticked after the rope has moved, so the last frame's step still counts in the win
  // or loss comparison.
  if (!UpdateTime()) {
    const LevelResult result = RopeZ() > 0.0f ? LevelResult::Win : LevelResult::Lose;
    // Set before the closing pull begins, so contestants dragged over an edge while the rope
    // travels to 30 or -30 no longer change the outcome in RemovePlayer.
    result_ = result;
    PullRopeTo(result == LevelResult::Win ? kEndRopeZ : -kEndRopeZ, 0.0f, result);
  }
}

void LevelModeTugManager::CheckRealtimeResult() {
  const float x = MarkerX();
  if (eng::RectTransform* marker = rectTarget.Get()) marker->SetAnchoredPosition({x, 0.0f});
  UiForceBar* bar = uiforceBar.Get();
  safe_ = bar && bar->IsInSafeArea(x, OffsetDiffSize);
  if (bar) bar->ActiveForceBarPlayer(safe_);
  eng::Transform* rope = transParentTug.Get();
  if (!rope) return;
  const float dt = eng::Time::DeltaTime();
  float step = 0.0f;
  // Only one side pulls in a frame: the player's team while the marker is in the zone, otherwise
  // the opponents unless they are frozen. Five members at 0.06 and a bonus of 1 move the rope 0.3
  // units per second.
  if (safe_) {
    step = forceTug * speedBonusPlayer * static_cast<float>(countMineCharacter) * dt;
  } else if (!IsFrozen) {
    step = -forceTug * speedBonusCompetitor * static_cast<float>(countCompetitor) * dt;
  }
  if (step != 0.0f) rope->SetPosition(rope->Position() + rope->Forward() * step);
}

bool LevelModeTugManager::UpdateTime() {
  return clock_.Tick(eng::Time::DeltaTime());
}

void LevelModeTugManager::PullRopeTo(float z, float delay, LevelResult result) {
  eng::Transform* rope = transParentTug.Get();
  eng::Ref<LevelModeTugManager> self(this);
  auto end = [self, result] {
    // Runs when the tween completes, so it checks that the level still exists and has not been
    // ended in the meantime by another route.
    if (self && !self->IsGameEnded()) self->EndGame(result);
  };
  // Without a rope there is nothing to wait for: the level ends at once and the delay is ignored.
  if (!rope) {
    end();
    return;
  }
  eng::TweenLocalMoveZ(rope, z, kEndRopeSeconds).SetDelay(delay).OnComplete(end);
}

void LevelModeTugManager::RemovePlayer(CharacterTug* character) {
  if (!character || result_ != LevelResult::NotDecided) return;
  const auto drop = [character](std::vector<eng::Ref<CharacterTug>>& list) {
    const auto before = list.size();
    std::erase_if(list, [character](const eng::Ref<CharacterTug>& c) { return !c || c.Get() == character; });
    return list.size() != before;
  };
  if (drop(ListCharacterCompetitor)) {
    countCompetitor = static_cast<int>(ListCharacterCompetitor.size());
    // A fallen opponent helps the player twice: the opponents' count drops and the player's team
    // pulls harder. Two falls raise the bonus from 1 to 1.5.
    speedBonusPlayer += 0.25f;
    if (countCompetitor == 0) {
      // Nobody is left to drag, so the level ends immediately instead of going through PullRopeTo.
      // The result is stored first, so a fall reported during EndGame is ignored.
      result_ = LevelResult::Win;
      EndGame(LevelResult::Win);
    }
    return;
  }
  if (!drop(ListMineCharacter)) return;
  speedBonusCompetitor += 0.2f;
  if (character->IsPlayer()) {
    // The team's pulling size stays as it was: the game is over anyway.
    result_ = LevelResult::Lose;
    // Half a second of delay lets the player's fall be seen before the rope takes the others
    // along. With the one-second tween, EndGame comes about 1.5 seconds after the fall.
    PullRopeTo(-kEndRopeZ, 0.5f, LevelResult::Lose);
    return;
  }
  countMineCharacter = static_cast<int>(ListMineCharacter.size());
  if (countMineCharacter == 0) {
    result_ = LevelResult::Lose;
    EndGame(LevelResult::Lose);
  }
}

void LevelModeTugManager::EndGame(LevelResult levelResult) {
  LevelManager::EndGame(levelResult);
  if (levelResult == LevelResult::Win) PlayerDataManager::SetDiffGameTug(1);
}

// With the default steps the ratio runs 1, 0.9 and so on down to 0.2, then 0.1 is below the
// minimum and it returns to 1. On a base size of 200 that is a zone from 200 down to 40 units.
float LevelModeTugManager::NextRatio(float ratio) const {
  // Compared with a little slack: in single precision 0.3 - 0.1 lands just under 0.2, which would skip
  // the narrowest step of the cycle.
  constexpr float kSlack = 1e-4f;
  const float next = ratio - PercentDiff;
  return next >= MinPercentDiff - kSlack ? next : 1.0f;
}

void LevelModeTugManager::PlayAudioTugging() {
  if (eng::AudioSource* source = audioSourceTugging.Get()) source->Play();
}

void LevelModeTugManager::StopAudioTugging() {
  if (eng::AudioSource* source = audioSourceTugging.Get()) source->Stop();
}

void LevelModeTugManager::SetAniVictory(bool isMine) {
  // Contestants who fell after the result was decided are still in the lists, but Victory returns
  // early for them, so only those standing dance.
  for (CharacterTug* c : isMine ? MineCharacters() : Competitors()) c->Victory();
  if (eng::Text* t = txtTime.Get()) t->GetObject()->SetActive(false);
}

// [SECTION] Extra time
void LevelModeTugManager::OnClickBtnTime() {
  PlaySound(SoundManager::GameSound::TimeBonus);
  // The reward can arrive after the level has been removed, so the callback holds a checked
  // reference instead of a bare this.
  eng::Ref<LevelModeTugManager> self(this);
  PayForOffer(NeedToWatchAds(), "video_reward_get_more_time", [self] {
    if (self) self->GrantExtraTime();
  });
}

void LevelModeTugManager::GrantExtraTime() {
  if (!OfferOpen(btnTime.Get())) return;
  // White again, both alarms re-armed and stopped.
  clock_.Add(kExtraSeconds);
  RetireOffer(btnTime.Get());
  // Only OnUpdateInGame ticks the clock, so the text is rewritten here to show the added time even
  // when the pull has not started yet.
  if (eng::Text* t = txtTime.Get()) t->SetText(CountdownClock::Format(clock_.Seconds()));
}

}  // namespace game
