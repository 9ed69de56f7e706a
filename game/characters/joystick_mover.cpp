// JoystickMover: joystick steps, the controller move with pushes, turning, and the overlap release.
#include "characters/joystick_mover.h"

#include <cmath>

#include "eng/core/object.h"
#include "eng/core/time.h"
#include "eng/core/transform.h"
#include "eng/physics/character_controller.h"
#include "eng/physics/physics.h"
#include "eng/ui/joystick.h"
#include "eng/ui/rect_transform.h"

namespace game {

// Turns the joystick into one controller step per frame. OnUpdate builds a ground direction, sets
// the run flag, then calls UpdateMove and Rotate. UpdateMove adds gravity and the pushes gathered
// by Move since the last step, and brackets the controller move with a Pre and Post pair that
// switches collisions with overlapping movable colliders off and on again. The list of ignored
// colliders is the state that pair shares, so the two must be called in that order.
eng::Joystick* JoystickMover::Joystick() const {
  return joystick.Get();
}
eng::CharacterController* JoystickMover::Controller() const {
  return characterController.Get();
}

JoystickMover::JoystickMover() {
  // Room for as many colliders as one overlap query can return, so filling the list during a move
  // needs no reallocation.
  ignoredColliders.reserve(kOverlapCapacity);
}

void JoystickMover::Awake() {
  Mover::Awake();
  if (!characterController) characterController = GetObject()->GetComponent<eng::CharacterController>();
  // Starts the stored facing from the placed rotation; otherwise the first turn would begin from
  // identity.
  currentRotation = GetTransform()->Rotation();
}

void JoystickMover::Start() {
  if (!joystick) joystick = eng::Joystick::Find("Movement");
}

bool JoystickMover::CanMove() const {
  const eng::CharacterController* c = characterController.Get();
  return canMove || (c && c->IsActiveAndEnabled());
}

void JoystickMover::OnUpdate() {
  eng::Vec3 direction(0.0f);
  if (const eng::Joystick* stick = joystick.Get()) {
    direction = eng::Normalized(eng::Vec3(stick->Horizontal(), 0.0f, stick->Vertical()));
  }
  if (invert) direction = -direction;
  UpdateMovingAnimation(direction != eng::Vec3(0.0f));
  UpdateMove(direction * Speed());
  Rotate(direction);
}

void JoystickMover::UpdateMove(const eng::Vec3& motion) {
  PreCharacterControllerUpdate();
  const float dt = eng::Time::DeltaTime();
  // With motion (10, 0, 0), default gravity and a push of (0, 0, 2), the velocity is (10, -9.81,
  // 2); over 0.02 s that moves (0.2, -0.196, 0.04).
  const eng::Vec3 velocity = CanMove() ? motion + gravity + outerMotion : outerMotion;
  eng::CharacterController* c = characterController.Get();
  if (c && c->IsActiveAndEnabled()) {
    c->Move(velocity * dt);
  } else if (outerMotion != eng::Vec3(0.0f)) {
    GetTransform()->Translate(outerMotion * dt, true);
  }
  // Cleared whichever branch ran, so a push never carries into a later frame.
  outerMotion = eng::Vec3(0.0f);
  PostCharacterControllerUpdate();
}

void JoystickMover::Rotate(const eng::Vec3& joystickMotion) {
  if (!CanMove() || joystickMotion == eng::Vec3(0.0f)) return;
  const eng::Quat target = eng::LookRotation(joystickMotion, eng::vec3::kUp);
  // At rotationSpeed 180 and 1/60 s the exponent is -3, so t is about 0.95.
  const float t = 1.0f - std::exp(-rotationSpeed * eng::Time::DeltaTime());
  currentRotation = eng::Slerp(currentRotation, target, t);
  GetTransform()->SetRotation(currentRotation);
}

void JoystickMover::Move(const eng::Vec3& direction) {
  outerMotion += direction;
}

void JoystickMover::PreCharacterControllerUpdate() {
  eng::CharacterController* c = characterController.Get();
  overlappingCollidersCount = 0;
  if (!c || !c->IsActiveAndEnabled()) return;
  const eng::Vec3 top = GetTransform()->Position() + c->Center();
  // The capsule runs from the controller's centre down to its lower sphere, leaving the upper half
  // out of the query.
  const eng::Vec3 bottom = top - eng::vec3::kUp * (c->Height() * 0.5f - c->Radius());
  overlappingCollidersCount = eng::Physics::OverlapCapsuleNonAlloc(
      top, bottom, c->Radius(), overlappingColliders.data(), kOverlapCapacity, eng::LayerMask::kEverything,
      eng::QueryTriggerInteraction::Ignore);
  for (int i = 0; i < overlappingCollidersCount; ++i) {
    eng::Collider* other = overlappingColliders[static_cast<size_t>(i)];
    if (other == c || other->GetObject()->IsStatic()) continue;
    // A pair already switched off by someone else (the character's own ragdoll parts) stays theirs:
    // switching it back on afterwards would undo their choice.
    if (eng::Physics::GetIgnoreCollision(c, other)) continue;
    // Recorded so that the Post step restores exactly the pairs switched off here.
    ignoredColliders.push_back(other);
    eng::Physics::IgnoreCollision(c, other, true);
  }
}

void JoystickMover::PostCharacterControllerUpdate() {
  eng::CharacterController* c = characterController.Get();
  for (eng::Collider* other : ignoredColliders) {
    if (c) eng::Physics::IgnoreCollision(c, other, false);
  }
  ignoredColliders.clear();
}

}  // namespace game
