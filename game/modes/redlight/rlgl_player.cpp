// RLGLPlayer: joystick steering, the red-light marker, footsteps, the shield and the victory dance.
#include "modes/redlight/rlgl_player.h"

#include "characters/joystick_mover.h"
#include "eng/core/object.h"
#include "eng/core/random.h"
#include "eng/physics/character_controller.h"
#include "eng/ui/joystick.h"
#include "eng/ui/rect_transform.h"
#include "flow/game_manager.h"
#include "flow/sound_manager.h"
#include "modes/redlight/rlgl_manager.h"

namespace game {

// Drives the contestant from the on-screen stick, one frame at a time. After the base update the
// red-light marker is set, the mover is told whether it may move and is then stepped, and the
// footsteps and standing pose follow from the stick and the controller's velocity. Mover, markers,
// shield and sound manager are optional, so each is tested before use.
void RLGLPlayer::Awake() {
  SetIsPlayer(true);
  RLGLCharacter::Awake();
  if (!joystickMover) joystickMover = GetObject()->GetComponent<JoystickMover>();
  if (JoystickMover* mover = joystickMover.Get()) {
    mover->SetSpeed(Speed() + GameManager::Stats().GetValue(Stats::Type::Speed));
  }
  TakeNumber(true);
}

void RLGLPlayer::SetSpeed(float value) {
  RLGLCharacter::SetSpeed(value);
  if (JoystickMover* mover = joystickMover.Get()) mover->SetSpeed(value);
}

void RLGLPlayer::ActivateShield(bool active) {
  if (eng::Object* s = shield.Get()) s->SetActive(active);
}

bool RLGLPlayer::IsShieldActive() const {
  const eng::Object* s = shield.Get();
  return s && s->ActiveSelf();
}

float RLGLPlayer::StickDistance() const {
  const JoystickMover* mover = joystickMover.Get();
  const eng::Joystick* stick = mover ? mover->Joystick() : nullptr;
  // Without a mover or a joystick this reads as a released stick.
  return stick ? stick->Distance() : 0.0f;
}

bool RLGLPlayer::IsInMotion() const {
  const JoystickMover* mover = joystickMover.Get();
  // Motion the mover reports from outside counts as well, so a player at rest on the stick can
  // still be in motion.
  return RLGLCharacter::IsInMotion() || (mover && mover->OuterMotion() != eng::vec3::kZero);
}

bool RLGLPlayer::IsTryingToStandUp() const {
  return StickDistance() > 0.0f;
}

void RLGLPlayer::UpdateFacingWall() {
  if (controller && controller->Velocity() != eng::vec3::kZero) {
    RLGLCharacter::UpdateFacingWall();
  } else {
    SetAnimatorBool(RLGLAnim::BoxAhead(), false);
  }
}

void RLGLPlayer::OnUpdate() {
  RLGLCharacter::OnUpdate();
  if (eng::Object* marker = doNotMoveIndicator.Get()) {
    RLGLManager* level = RLGLManager::Instance();
    marker->SetActive(level && level->IsRedLight());
  }
  JoystickMover* mover = joystickMover.Get();
  // Read once, after the base update, so the mover and the footsteps below act on the same answer
  // within a frame.
  const bool canMove = CanMove();
  if (mover) {
    mover->SetCanMove(canMove);
    mover->OnUpdate();
  }
  SoundManager* sound = SoundManager::Instance();
  if (!canMove) {
    if (sound) sound->StopFootStep();
    // Leaving here also keeps the last random pose: it is redrawn only while movement is allowed.
    return;
  }
  if (StickDistance() > 0.0f) {
    // A pushed stick is not enough for a step sound; a player held in place has no velocity and
    // asks for none.
    if (sound && controller && controller->Velocity() != eng::vec3::kZero) sound->PlayFootStep();
  } else {
    SetAnimatorInt(RLGLAnim::RandomValue(), eng::Random::Global().Range(0, TotalStopMotionPose));
    if (sound) sound->StopFootStep();
  }
}

bool RLGLPlayer::Die() {
  // Tested before the base call, so a shielded hit changes nothing and false tells the caller that
  // nobody died.
  if (IsShieldActive()) return false;
  if (!RLGLCharacter::Die()) return false;
  if (eng::Object* marker = doNotMoveIndicator.Get()) marker->SetActive(false);
  if (eng::Object* marker = indicator.Get()) marker->SetActive(false);
  if (SoundManager* sound = SoundManager::Instance()) sound->StopFootStep();
  return true;
}

void RLGLPlayer::Victory() {
  RLGLCharacter::Victory();
  // The dance number is set ahead of the trigger, so the animator already has it when the trigger
  // is handled.
  SetAnimatorInt(RLGLAnim::RandomVictoryValue(), eng::Random::Global().Range(0, TotalVictoryValue));
  SetAnimatorTrigger(RLGLAnim::IsVictory());
  TurnTo(eng::Euler(0.0f, 180.0f, 0.0f), 0.5f);
}

}  // namespace game
