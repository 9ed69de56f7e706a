// NTFKiller: the queue and the shots.
#include "modes/fight/ntf_killer.h"

#include <algorithm>

#include "eng/audio/audio_source.h"
#include "eng/core/object.h"
#include "eng/core/random.h"
#include "eng/core/time.h"
#include "eng/core/transform.h"
#include "eng/physics/rigidbody.h"
#include "eng/pool/pool.h"
#include "eng/routine/delayed_call.h"
#include "eng/routine/wait.h"
#include "modes/fight/ntf_character.h"

namespace game {

bool NTFKiller::IsTargeted(const NTFCharacter* c) const {
  return std::any_of(targeted_.begin(), targeted_.end(),
                     [c](const eng::Ref<NTFCharacter>& r) { return r.Get() == c; });
}

std::vector<NTFCharacter*> NTFKiller::Queue() const {
  std::vector<NTFCharacter*> out;
  for (const auto& r : targets_) out.push_back(r.Get());
  return out;
}

void NTFKiller::AddTarget(NTFCharacter* character) {
  targets_.emplace_back(character);
  targeted_.emplace_back(character);
}

void NTFKiller::Kill(const std::vector<NTFCharacter*>& characters) {
  for (auto it = characters.rbegin(); it != characters.rend(); ++it) {
    if (*it && !IsTargeted(*it)) AddTarget(*it);
  }
  if (!targets_.empty() && !killRoutine_.IsRunning()) killRoutine_ = eng::StartRoutine(this, KillTargets());
}

eng::Routine NTFKiller::KillTargets() {
  while (!targets_.empty()) {
    if (eng::Time::CurrentTime() < nextKillTime_) {
      co_await eng::NextFrame();
      continue;
    }
    while (!targets_.empty() && (!targets_.front() || targets_.front()->IsDead())) targets_.pop_front();
    if (targets_.empty()) break;
    eng::Ref<NTFCharacter> target = targets_.front();
    targets_.pop_front();
    Shoot(target.Get());
    eng::Ref<NTFKiller> self(this);
    eng::Invoke(
        this,
        [self, target] {
          if (self)
            std::erase_if(self->targeted_, [&](const eng::Ref<NTFCharacter>& r) { return r == target; });
        },
        kRetargetSeconds);
    nextKillTime_ = eng::Time::CurrentTime() + timeDelayEachKill;
    co_await eng::WaitSeconds(timeDelayEachKill);
  }
}

void NTFKiller::Shoot(NTFCharacter* character) {
  if (!character || shootPositions.empty()) return;
  eng::Random& random = eng::Random::Global();
  eng::Transform* muzzle =
      shootPositions[static_cast<size_t>(random.Range(0, static_cast<int>(shootPositions.size())))].Get();
  if (!muzzle) return;
  const std::vector<eng::Rigidbody*> bodies = character->Rigidbodies();
  const eng::Vec3 aim = bodies.empty()
                            ? character->BodyBone()->Position()
                            : bodies[static_cast<size_t>(random.Range(0, static_cast<int>(bodies.size())))]
                                  ->GetTransform()
                                  ->Position();
  const eng::Vec3 d = eng::Normalized(aim - muzzle->Position());
  if (eng::Pool* pool = eng::Pool::Current(); pool && bullet) {
    pool->Spawn(*bullet, muzzle->Position() + d, eng::LookRotation(d));
  }
  if (eng::AudioSource* gun = gunShot.Get()) gun->PlayOneShot(gun->Clip(), 0.5f);
}

void NTFKiller::OnDestroy() {
  if (eng::Pool* pool = eng::Pool::Current(); pool && bullet) pool->Clear(*bullet);
}

}  // namespace game
