// RLGLAction: clock, light cycle, banners and the contestants' per-frame update.
#include "modes/redlight/rlgl_action.h"

#include <cmath>

#include <fmt/format.h>

#include "eng/core/color.h"
#include "eng/core/object.h"
#include "eng/core/time.h"
#include "eng/render/text_mesh.h"
#include "eng/routine/delayed_call.h"
#include "eng/tween/transform_tweens.h"
#include "eng/ui/text.h"
#include "eng/ui/ui_image.h"
#include "flow/game_ui.h"
#include "flow/sound_manager.h"
#include "modes/object_switches.h"
#include "modes/redlight/doll.h"
#include "modes/redlight/red_light_green_light.h"
#include "modes/redlight/rlgl_character.h"
#include "modes/redlight/rlgl_manager.h"
#include "modes/redlight/rlgl_player.h"

namespace game {
namespace {

// Runs the round once per frame in a fixed order: clock, light cycle, doll, then contestants, so
// contestants are updated after that frame's light is settled. stateCountDownTime_ times the
// current light and gameCountDownTime_ the round; at zero on the latter the light stops changing
// while doll and contestants still update. isFlicked_ and isGreenLightTurned_ hold the warning's
// one-off steps to once per green phase. Init runs on the first OnEnter, so a later entry carries
// on with the same clock and light.
constexpr float kFastAlarmSeconds = 20.0f;
constexpr float kFasterAlarmSeconds = 10.0f;
const eng::Color kClockRed = eng::Color::FromHex(0xFF3B30);

SoundManager* Sound() {
  return SoundManager::Instance();
}

void Play(SoundManager::GameSound s) {
  if (SoundManager* sound = Sound()) sound->PlayFxSound(s);
}
void Stop(SoundManager::GameSound s) {
  if (SoundManager* sound = Sound()) sound->StopSound(s);
}

}  // namespace

RLGLAction::RLGLAction(FSMState* owner, RLGLManager* manager, RLGLActionParts parts,
                       float prepareRedLightTime)
    : FSMAction(owner), manager_(manager), parts_(parts), prepareRedLightTime_(prepareRedLightTime) {
  greenLightSequence_ = MakeBanner(parts_.imgGreenLight.Get());
  redLightSequence_ = MakeBanner(parts_.imgRedLight.Get());
}

RLGLAction::~RLGLAction() {
  greenLightSequence_.Kill();
  redLightSequence_.Kill();
}

// Builds a paused pop-up that rests at scale 0: it jumps to 0.3, grows to 1 in 0.2 s, holds for 1
// s and shrinks in 0.2 s, 1.4 s in all. Auto-kill is off because the same sequence is rewound and
// replayed at light changes, which is why the destructor has to kill it.
eng::TweenSequence RLGLAction::MakeBanner(eng::UIImage* image) {
  if (!image) return {};
  eng::Ref<eng::Transform> t(image->GetTransform());
  t->SetLocalScale(eng::Vec3(0.0f));
  return eng::Sequence()
      .OnStart([t] {
        if (t) t->SetLocalScale(eng::Vec3(0.3f));
      })
      .Append(eng::TweenScale(t.Get(), 1.0f, 0.2f).SetEase(eng::Ease::OutBack))
      .AppendInterval(1.0f)
      .Append(eng::TweenScale(t.Get(), 0.3f, 0.2f).SetEase(eng::Ease::InExpo))
      .OnComplete([t] {
        if (t) t->SetLocalScale(eng::Vec3(0.0f));
      })
      .SetAutoKill(false)
      .Pause();
}

Doll* RLGLAction::GetDoll() const {
  return manager_ ? manager_->GetDoll() : nullptr;
}

RLGLRule& RLGLAction::Rule() const {
  return manager_->Rule();
}

// [SECTION] State hooks
void RLGLAction::OnEnter() {
  FSMAction::OnEnter();
  if (!manager_) return;
  if (!isInitialized_) Init();
  Character* player = manager_->Player();
  // Init has already run by now, so the round starts even with the player dead or missing; just
  // the banner, joystick and display are skipped.
  if (!player || player->IsDead()) return;
  if (isRedLight_) {
    ReplayBanner(redLightSequence_, greenLightSequence_);
  } else if (GetDoll()) {
    ReplayBanner(greenLightSequence_, redLightSequence_);
  }
  if (manager_->Result() == LevelResult::NotDecided) {
    SetMovementJoystickEnabled(true);
    ShowDisplay(true);
  }
}

void RLGLAction::ReplayBanner(eng::TweenSequence& show, eng::TweenSequence& finish) {
  show.Rewind().Play();
  finish.Complete();
}

void RLGLAction::OnUpdate() {
  FSMAction::OnUpdate();
  if (!manager_) return;
  UpdateDoll();
  UpdateContestants();
}

void RLGLAction::UpdateContestants() {
  // The list changes as contestants die during the walk; walk a copy, last entry first.
  const std::vector<Character*>& list = manager_->Characters();
  walk_.clear();
  for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i) {
    if (auto* c = dynamic_cast<RLGLCharacter*>(list[static_cast<size_t>(i)])) walk_.emplace_back(c);
  }
  for (const auto& ref : walk_) {
    RLGLCharacter* c = ref.Get();
    // Tested again at its turn, because an earlier contestant's update may have killed or removed
    // this one.
    if (c && !c->IsDead()) c->OnUpdate();
  }
}

void RLGLAction::OnExit() {
  FSMAction::OnExit();
  ShowDisplay(false);
  StopClockAlarms();
  SetMovementJoystickEnabled(false);
  if (!manager_) return;
  manager_->SetCameraFollowing(false);
  if (manager_->Result() == LevelResult::Win) {
    if (RLGLPlayer* player = manager_->Player()) player->Victory();
  }
}

void RLGLAction::ShowDisplay(bool shown) {
  SetParentActive(parts_.txtTimeUGUI.Get(), shown);
  SetParentActive(parts_.txtCount.Get(), shown);
  if (RedLightGreenLight* indicator = parts_.redLightGreenLight.Get())
    indicator->GetObject()->SetActive(shown);
}

void RLGLAction::StopClockAlarms() {
  Stop(SoundManager::GameSound::ClockTickFast);
  Stop(SoundManager::GameSound::ClockTickFaster);
}

// [SECTION] Clock
bool RLGLAction::UpdateTime() {
  gameCountDownTime_ -= eng::Time::DeltaTime();
  // Once at zero, this branch runs on each further call: the sound plays once, but another kill is
  // tried and the shield is dropped again, so it cannot protect the player past time-out.
  if (gameCountDownTime_ <= 0.0f) {
    gameCountDownTime_ = 0.0f;
    if (!isSoundTimeUpPlayed_) {
      isSoundTimeUpPlayed_ = true;
      Play(SoundManager::GameSound::TimeOver);
      StopClockAlarms();
    }
    manager_->KillOneUnsafeAtTimeOut();
    if (RLGLPlayer* player = manager_->Player()) player->ActivateShield(false);
    return false;
  }
  // Rounds down, so 65.9 s shows as 01:05. The text changes once a second, so comparing it with
  // the last one detects a new second; the empty initial text makes the first call tick too.
  const int whole = static_cast<int>(std::floor(gameCountDownTime_));
  const std::string text = fmt::format("{:02}:{:02}", whole / 60, whole % 60);
  const bool newSecond = text != clockText_;
  if (newSecond) Play(SoundManager::GameSound::ClockTick);
  eng::Text* clock = parts_.txtTimeUGUI.Get();
  // Checked before the 10 s alarm: if the clock jumps from 25 to 8, the fast alarm goes first and
  // the faster one follows on the next call.
  if (gameCountDownTime_ <= kFastAlarmSeconds && !isSoundClockFastPlayed_) {
    isSoundClockFastPlayed_ = true;
    if (clock) clock->SetColor(eng::Color::White());
    Play(SoundManager::GameSound::ClockTickFast);
  } else if (gameCountDownTime_ <= kFasterAlarmSeconds) {
    if (!isSoundClockFasterPlayed_) {
      isSoundClockFasterPlayed_ = true;
      if (clock) clock->SetColor(kClockRed);
      Play(SoundManager::GameSound::ClockTickFaster);
    }
    if (newSecond && clock) eng::TweenPunchScale(clock->GetTransform(), eng::Vec3(0.2f), 0.2f, 0, 1.0f);
  }
  clockText_ = text;
  if (eng::TextMesh* field = parts_.txtTime.Get()) field->SetText(text);
  if (clock) clock->SetText(text);
  return true;
}

void RLGLAction::AddTime(float seconds) {
  gameCountDownTime_ += seconds;
  // Going from 4 s to 9 s keeps the current alarm state, while 4 s to 34 s resets it, so both
  // alarms can sound again on the way down.
  if (gameCountDownTime_ < kFasterAlarmSeconds) return;
  if (eng::Text* clock = parts_.txtTimeUGUI.Get()) clock->SetColor(eng::Color::White());
  isSoundClockFastPlayed_ = false;
  isSoundClockFasterPlayed_ = false;
  isSoundTimeUpPlayed_ = false;
  StopClockAlarms();
}

// [SECTION] Light cycle
void RLGLAction::Init() {
  isInitialized_ = true;
  Doll* doll = GetDoll();
  const float r = manager_->RotationClipLength();
  // The song starts right away here, so one r is enough; later green phases need another before it
  // for the head to turn back.
  stateCountDownTime_ = (doll ? doll->GetCurrentSingLength() : 0.0f) + r;
  gameCountDownTime_ = Rule().GameTime();
  for (Character* c : manager_->Characters()) {
    if (auto* rc = dynamic_cast<RLGLCharacter*>(c)) rc->SetIsSafe(false);
  }
  manager_->SetCameraFollowing(true);
  if (doll) doll->PlaySound(Doll::Sound::Sing);
}

void RLGLAction::UpdateDoll() {
  if (UpdateTime()) {
    // Without a doll the countdown no longer runs: a red light is turned green one last time, and
    // after that the blink is kept off.
    if (!GetDoll()) {
      if (isRedLight_) {
        ChangeToGreenLight();
        isRedLight_ = false;
      } else if (RedLightGreenLight* indicator = parts_.redLightGreenLight.Get()) {
        indicator->Flick(false);
      }
      return;
    }
    UpdateState();
  }
  if (Doll* doll = GetDoll()) doll->OnUpdate();
}

void RLGLAction::UpdateState() {
  Doll* doll = GetDoll();
  if (!(isRedLight_ && doll && doll->IsKilling())) stateCountDownTime_ -= eng::Time::DeltaTime();
  // Runs before the expiry test, so a long frame that skips the whole warning window still
  // performs the warning steps before the light goes red.
  PrepareForRedLight();
  if (stateCountDownTime_ > 0.0f) return;
  stateCountDownTime_ = 0.0f;
  const bool wasRed = isRedLight_;
  isRedLight_ = !isRedLight_;
  if (wasRed) {
    ChangeToGreenLight();
  } else {
    ChangeToRedLight();
  }
}

void RLGLAction::PrepareForRedLight() {
  if (isRedLight_) return;
  RedLightGreenLight* indicator = parts_.redLightGreenLight.Get();
  if (!isFlicked_ && stateCountDownTime_ < prepareRedLightTime_) {
    if (indicator) indicator->Flick(true);
    isFlicked_ = true;
  }
  // From here on the head and lamp calls repeat each frame of the warning; the flag below holds
  // banner and sounds to one start.
  if (stateCountDownTime_ >= prepareRedLightTime_) return;
  Doll* doll = GetDoll();
  if (doll) doll->TurnHead(true);
  if (indicator) indicator->ChangeStatus(true);
  if (!isGreenLightTurned_) {
    isGreenLightTurned_ = true;
    greenLightSequence_.Complete();
    redLightSequence_.Rewind().Play();
    if (doll) {
      doll->PlaySound(Doll::Sound::Rotation);
      doll->PlaySound(Doll::Sound::Sing2);
    }
  }
}

void RLGLAction::ChangeToRedLight() {
  if (eng::UIImage* banner = parts_.imgRedLight.Get()) banner->GetObject()->SetActive(true);
  stateCountDownTime_ = Rule().RedTime();
  if (RedLightGreenLight* indicator = parts_.redLightGreenLight.Get()) indicator->Flick(false);
}

void RLGLAction::ChangeToGreenLight() {
  if (RedLightGreenLight* indicator = parts_.redLightGreenLight.Get()) indicator->ChangeStatus(false);
  Doll* doll = GetDoll();
  if (doll) {
    doll->TurnHead(false);
    doll->Clear();
  }
  isGreenLightTurned_ = false;
  isFlicked_ = false;
  const float r = manager_->RotationClipLength();
  if (doll) {
    doll->PlaySound(Doll::Sound::Rotation);
    // The song waits r seconds for the head to turn back; the doll may be gone by then, hence the
    // handle.
    eng::Ref<Doll> ref(doll);
    eng::Invoke(
        manager_.Get(),
        [ref] {
          if (ref) ref->PlaySound(Doll::Sound::Sing);
        },
        r);
  }
  greenLightSequence_.Rewind().Play();
  redLightSequence_.Complete();
  // With r = 0.5 and a 4 s song this gives 5 s: the turn back, the song, then r once more. Without
  // a doll it is 2r.
  stateCountDownTime_ = r + (doll ? doll->GetCurrentSingLength() : 0.0f) + r;
}

}  // namespace game
