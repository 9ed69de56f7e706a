// AutoDestructor: the timed removal of an effect.
#include "characters/auto_destructor.h"

#include "eng/core/object.h"
#include "eng/pool/pool.h"

namespace game {

// Each enable drops the pending removal and schedules a new one, disabling cancels it, and Remove
// chooses between pool, destruction and switching off.
void AutoDestructor::OnEnable() {
  pending_.Cancel();
  pending_ = eng::Invoke(
      this, [this] { Remove(); }, timeDestroy);
}

void AutoDestructor::OnDisable() {
  pending_.Cancel();
}

void AutoDestructor::Remove() {
  eng::Object* o = GetObject();
  if (isPutToPool || typeDestroy == TypeDestroy::PutToPool) {
    // With no current pool the effect is left as it is.
    if (eng::Pool* pool = eng::Pool::Current()) pool->Despawn(o);
  } else if (typeDestroy == TypeDestroy::Destroy) {
    eng::Destroy(o);
  } else {
    o->SetActive(false);
  }
}

}  // namespace game
