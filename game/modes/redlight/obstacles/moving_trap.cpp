// MovingTrap: the rail, the run and the hits.
#include "modes/redlight/obstacles/moving_trap.h"

#include <cmath>
#include <utility>

#include "characters/i_damagable.h"
#include "eng/core/log.h"
#include "eng/core/object.h"
#include "eng/core/random.h"
#include "eng/core/time.h"
#include "eng/physics/collider.h"
#include "eng/physics/rigidbody.h"
#include "flow/sound_manager.h"
#include "modes/redlight/obstacles/hazard_hits.h"

namespace game {

eng::Rigidbody* MovingTrap::Body() const {
  return rigidbody.Get();
}

void MovingTrap::Awake() {
  rigidbody = GetObject()->GetComponent<eng::Rigidbody>();
  if (!rigidbody) eng::Log::Error("MovingTrap: {} has no Rigidbody to run on its rail", GetObject()->Name());
  eng::Transform* t = GetTransform();
  const eng::Vec3 local = t->LocalPosition();
  // Replaces only the local x and keeps the saw's authored local y and z, then converts to world
  // space. Without a parent, local space is already world space.
  auto railPoint = [&](float x) {
    const eng::Vec3 p{x, local.y, local.z};
    eng::Transform* parent = t->Parent();
    return parent ? parent->TransformPoint(p) : p;
  };
  leftPos = railPoint(leftBound);
  rightPos = railPoint(rightBound);
  // FixedUpdate tells the ends apart by world x, so left must be the smaller. A parent turned 180
  // degrees maps -4 to +4 and needs this swap even when the bounds were authored in order.
  if (leftPos.x > rightPos.x) std::swap(leftPos, rightPos);
  eng::Random& random = eng::Random::Global();
  const float x = random.Range(leftPos.x, rightPos.x);
  const eng::Vec3 start{x, leftPos.y, leftPos.z};
  if (eng::Rigidbody* body = rigidbody.Get()) {
    body->SetPosition(start);
  } else {
    t->SetPosition(start);
  }
  // The authored sign is discarded first, so it has no influence on the drawn heading.
  speed = std::fabs(speed) * (random.Range(0, 2) == 0 ? -1.0f : 1.0f);
}

void MovingTrap::FixedUpdate() {
  eng::Rigidbody* body = rigidbody.Get();
  if (!body) return;
  // The step is a plain distance; the sign of speed only selects which end to move towards.
  const float step = std::fabs(speed) * eng::Time::DeltaTime();
  const eng::Vec3 position = body->Position();
  eng::Vec3 next = eng::MoveTowards(position, speed < 0.0f ? leftPos : rightPos, step);
  const bool reached = speed < 0.0f ? next.x <= leftPos.x : next.x >= rightPos.x;
  // Turns within the same step, measured again from the old position, so the saw does not pause at
  // the end. With the right end at 4, the saw at 3.95 and a step of 0.06, the first try reaches 4;
  // speed flips and the saw goes to 3.89.
  if (reached) {
    speed = -speed;
    next = eng::MoveTowards(position, speed < 0.0f ? leftPos : rightPos, step);
  }
  body->MovePosition(next);
}

void MovingTrap::OnTriggerEnter(eng::Collider* other) {
  if (!other) return;
  IDamagable* target = FindAbove<IDamagable>(other->GetObject()).component;
  if (!target) return;
  const float heading = speed < 0.0f ? -1.0f : 1.0f;
  // The throw follows the current heading along world x: with force 50 and a negative speed the
  // hit is (-50, 100, 0).
  const eng::Vec3 hit{heading * force, 2.0f * force, 0.0f};
  // The saw sounds only when the target accepts the damage, so a refused hit stays silent.
  if (target->Damage(GetObject(), hit, other->ClosestPoint(GetTransform()->Position()),
                     other->GetTransform())) {
    if (SoundManager* sound = SoundManager::Instance())
      sound->PlayFxSound(SoundManager::Other::Saw, audioSource.Get());
  }
}

}  // namespace game
