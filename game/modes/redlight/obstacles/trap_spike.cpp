// TrapSpike: the strike sequence.
#include "modes/redlight/obstacles/trap_spike.h"

#include "eng/core/object.h"
#include "eng/physics/collider.h"
#include "eng/physics/layer_mask.h"
#include "eng/tween/transform_tweens.h"
#include "flow/sound_manager.h"
#include "modes/redlight/obstacles/spike.h"

namespace game {

// Contacts start a strike, which runs as a single tween sequence of waits, sounds and model moves.
// One flag is raised at its start and dropped on completion, so contacts in between change
// nothing. Completion also clears the Spike's hits for the next strike.
void TrapSpike::Awake() {
  if (!spike) spike = GetObject()->GetComponentInChildren<Spike>(true);
  if (eng::Object* model = objSpike.Get()) {
    eng::Transform* t = model->GetTransform();
    const eng::Vec3 p = t->LocalPosition();
    t->SetLocalPosition({p.x, offsetY, p.z});
  }
}

void TrapSpike::OnTriggerEnter(eng::Collider* other) {
  OnTriggerStay(other);
}

void TrapSpike::OnTriggerStay(eng::Collider* other) {
  if (other && other->GetObject()->Layer() != eng::layers::kDefault) ActiveSpike();
}

void TrapSpike::ActiveSpike() {
  if (isMoving) return;
  isMoving = true;
  eng::Transform* model = objSpike ? objSpike->GetTransform() : nullptr;
  // The callbacks run later and test this handle, since the plate may be gone by then.
  eng::Ref<TrapSpike> self(this);
  auto sound = [self](SoundManager::Other which) {
    SoundManager* s = SoundManager::Instance();
    if (self && s) s->PlayFxSound(which, self->audioSource.Get());
  };
  auto up = [sound] { sound(SoundManager::Other::Spike_Up); };
  auto down = [sound] { sound(SoundManager::Other::Spike_Down); };
  eng::TweenSequence seq = eng::Sequence().AppendInterval(delayTime).AppendCallback(up);
  // Without a model, a plain wait of equal length keeps the sounds and the completion on the same
  // timetable.
  if (model)
    seq = seq.Append(eng::TweenLocalMoveY(model, 0.0f, kRiseSeconds));
  else
    seq = seq.AppendInterval(kRiseSeconds);
  seq = seq.AppendInterval(delayTime).AppendCallback(down);
  if (model)
    seq = seq.Append(eng::TweenLocalMoveY(model, offsetY, kLowerSeconds));
  else
    seq = seq.AppendInterval(kLowerSeconds);
  strike_ = seq.SetTarget(this).OnComplete([self] {
    if (!self) return;
    self->isMoving = false;
    // Clearing waits until the spikes are down, so nothing is hit twice while they rise, hold or
    // sink.
    if (Spike* s = self->spike.Get()) s->Reset();
  });
}

}  // namespace game
