// AutoDestructorFX: the pool takes the effect back when it stops.
#include "characters/auto_destructor_fx.h"

#include "eng/core/object.h"
#include "eng/pool/pool.h"
#include "eng/render/particle_system.h"

namespace game {

void AutoDestructorFX::Awake() {
  eng::ParticleSystem* fx = GetObject()->GetComponent<eng::ParticleSystem>();
  fx_ = fx;
  if (!fx) return;
  listener_ = fx->stopped.Add([this](eng::ParticleSystem&) {
    if (eng::Pool* pool = eng::Pool::Current()) pool->Despawn(GetObject());
  });
}

void AutoDestructorFX::OnDestroy() {
  if (eng::ParticleSystem* fx = fx_.Get()) fx->stopped.Remove(listener_);
}

}  // namespace game
