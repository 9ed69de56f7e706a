// NTFPlayer: walking, the camera, the shield and the sword.
#include "modes/fight/ntf_player.h"

#include <cmath>

#include "characters/joystick_mover.h"
#include "data/stats.h"
#include "eng/anim/animator.h"
#include "eng/core/object.h"
#include "eng/core/random.h"
#include "eng/core/time.h"
#include "eng/core/transform.h"
#include "eng/render/camera.h"
#include "eng/ui/joystick.h"
#include "eng/ui/rect_transform.h"
#include "flow/game_manager.h"
#include "modes/fight/killing_knife.h"

namespace game {

// Sets up and drives the player's fighter: Awake finds the mover and camera and settles the
// starting speed, then OnUpdate feeds the mover and eases the camera each frame until death. The
// power-ups work through the same state: SetSpeed changes the speed that OnUpdate passes on, the
// shield object decides whether Die goes through, and TakeSword repoints the inherited knife.
void NTFPlayer::Awake() {
  SetIsPlayer(true);
  NTFCharacter::Awake();
  if (!joystickMover) joystickMover = GetObject()->GetComponent<JoystickMover>();
  GameManager* gm = GameManager::Instance();
  if (eng::Component* cam = gm ? gm->MainCamera() : nullptr) {
    camera_ = cam->GetTransform();
  } else if (eng::Camera* main = eng::Camera::Main()) {
    camera_ = main->GetTransform();
  }
  // The stat is added straight to the field, so the mover has to be given the new total by hand.
  speed += GameManager::Stats().GetValue(Stats::Type::Speed);
  if (JoystickMover* m = joystickMover.Get()) m->SetSpeed(speed);
  TakeNumber(true);
}

void NTFPlayer::Start() {
  NTFCharacter::Start();
  eng::Transform* t = GetTransform();
  // The lift is added after the base Start, on top of whatever position that leaves.
  t->SetPosition(t->Position() + eng::Vec3(0.0f, 0.12f, 0.0f));
}

void NTFPlayer::SetSpeed(float value) {
  NTFCharacter::SetSpeed(value);
  if (JoystickMover* m = joystickMover.Get()) m->SetSpeed(value);
}

void NTFPlayer::OnUpdate() {
  if (IsDead()) return;
  if (JoystickMover* m = joystickMover.Get()) {
    m->SetSpeed(speed);
    m->OnUpdate();
  }
  eng::Transform* cam = camera_.Get();
  if (!isCameraFollowing_ || !cam || !cameraPosition) return;
  const float dt = eng::Time::DeltaTime();
  // Exponential easing covers a share of the remaining distance that depends on elapsed time, not
  // on frame count. At speed 5 and a 0.02 s frame, k is 1 - exp(-0.1), about 0.095.
  const float k = std::clamp(1.0f - std::exp(-static_cast<float>(cameraSpeed) * dt), 0.0f, 1.0f);
  cam->SetPosition(
      glm::mix(cam->Position(), GetTransform()->Position() + cameraPosition->LocalPosition(), k));
  const float r = 1.0f - std::exp(-static_cast<float>(cameraRotationSpeed) * dt);
  cam->SetRotation(glm::slerp(cam->Rotation(), cameraPosition->LocalRotation(), r));
}

void NTFPlayer::Victory() {
  Character::Victory();
  if (eng::Animator* a = Animator()) a->SetTrigger(eng::Animator::StringToHash("IsVictory"));
}

bool NTFPlayer::IsShieldActive() const {
  return shield && shield->ActiveInHierarchy();
}

bool NTFPlayer::Die() {
  // The shield's visible state is the only record of protection; a refused death leaves it up.
  if (IsShieldActive()) return false;
  return NTFCharacter::Die();
}

void NTFPlayer::ActivateShield(bool isActive) {
  if (eng::Object* s = shield.Get()) s->SetActive(isActive);
}

void NTFPlayer::TakeSword() {
  if (swords.empty()) return;
  // The held weapon is hidden before the draw, so drawing the sword already in hand simply shows
  // it again.
  if (KillingKnife* current = knife.Get()) current->GetObject()->SetActive(false);
  KillingKnife* sword =
      swords[static_cast<size_t>(eng::Random::Global().Range(0, static_cast<int>(swords.size())))].Get();
  if (!sword) return;
  sword->GetObject()->SetActive(true);
  knife = sword;
  hasSword_ = true;
  if (eng::Animator* a = Animator()) a->SetBool(eng::Animator::StringToHash("IsSword"), true);
}

}  // namespace game
