// AutoDestructorFX: returns a particle effect to the pool once it has finished playing.
#pragma once

#include <string>

#include "eng/core/component.h"
#include "eng/core/event.h"
#include "eng/core/handle.h"

namespace eng {
class ParticleSystem;
}

namespace game {

class AutoDestructorFX : public eng::Behaviour {
 public:
  AutoDestructorFX() { SetCallbacks(0); }
  std::string TypeName() const override { return "AutoDestructorFX"; }

 protected:
  /// Listens to the particle system on the object.
  void Awake() override;
  void OnDestroy() override;

 private:
  eng::Ref<eng::ParticleSystem> fx_;
  eng::ListenerId listener_ = 0;
};

}  // namespace game
