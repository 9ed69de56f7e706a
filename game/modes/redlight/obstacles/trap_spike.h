// TrapSpike: a plate that shoots its spikes up a moment after something steps on it.
#pragma once

#include <string>

#include "eng/core/component.h"
#include "eng/core/handle.h"
#include "eng/physics/physics_listener.h"
#include "eng/tween/tween_sequence.h"

namespace eng {
class AudioSource;
class Object;
}  // namespace eng

namespace game {

class Spike;

/// On the plate's trigger volume. While anything off the default layer stays on it, strikes repeat:
/// `delayTime` of warning, the spikes up in 0.2 s, held `delayTime`, down in 0.5 s — 1.7 s a strike
/// with the defaults. A strike under way is never restarted.
class TrapSpike : public eng::Behaviour, public eng::PhysicsListener {
 public:
  static constexpr float kRiseSeconds = 0.2f;
  static constexpr float kLowerSeconds = 0.5f;

  TrapSpike() { SetCallbacks(0); }
  std::string TypeName() const override { return "TrapSpike"; }

  // [SECTION] Authored
  /// The spikes' model; it rises to local y 0 and sinks back to `offsetY`.
  eng::Ref<eng::Object> objSpike;
  /// Local height of the retracted spikes.
  float offsetY = -4.0f;
  /// Seconds of warning before the spikes rise, and seconds they stay up.
  float delayTime = 0.5f;
  /// The hurting part (found below the plate when unset).
  eng::Ref<Spike> spike;
  eng::Ref<eng::AudioSource> audioSource;

  bool IsMoving() const { return isMoving; }
  /// Starts a strike unless one is under way.
  void ActiveSpike();

  void OnTriggerEnter(eng::Collider* other) override;
  void OnTriggerStay(eng::Collider* other) override;

 protected:
  void Awake() override;

 private:
  bool isMoving = false;
  eng::TweenSequence strike_;
};

}  // namespace game
