// CuttingKnife: the needle — it follows the finger quickly, draws a trail while the finger is down and
// pokes the candy with a little hit effect.
#pragma once

#include <string>

#include "eng/core/component.h"
#include "eng/core/handle.h"
#include "eng/core/math.h"
#include "eng/tween/tween_sequence.h"

namespace eng {
class ParticleSystem;
class TrailRenderer;
class Transform;
}  // namespace eng

namespace game {

/// Every frame the needle moves towards TargetPosition by clamp01(1 − e^(−30 × frame time)) of the
/// way. The poke drives `knife` down its local z to 0.2 over 0.02 s, plays the hit effect and comes
/// back over 0.3 s; one sequence, kept for reuse.
class CuttingKnife : public eng::Behaviour {
 public:
  static constexpr float kFollowRate = 30.0f;
  static constexpr float kPokeDepth = 0.2f;
  static constexpr float kPokeDownSeconds = 0.02f;
  static constexpr float kPokeUpSeconds = 0.3f;

  CuttingKnife() { SetCallbacks(kUpdate); }
  std::string TypeName() const override { return "CuttingKnife"; }

  /// −1 while a poke is playing (it is not restarted), else starts one and returns the time to its
  /// bottom (0.02 s).
  float Poke();
  bool IsPoking() const;
  void EnableTrail(bool enable);
  const eng::Vec3& TargetPosition() const { return targetPosition_; }
  void SetTargetPosition(const eng::Vec3& target) { targetPosition_ = target; }

  // [SECTION] Authored
  eng::Ref<eng::TrailRenderer> trailRenderer;
  eng::Ref<eng::Transform> knife;
  eng::Ref<eng::ParticleSystem> hitFX;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  eng::TweenSequence pokeTween_;
  eng::Vec3 targetPosition_{0.0f};
};

}  // namespace game
