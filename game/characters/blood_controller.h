// BloodController: the pooled blood effect at a hit — a splash that bursts five times, shrinking, and a
// blood pool laid on the ground.
#pragma once

#include <memory>
#include <string>

#include "eng/core/component.h"
#include "eng/core/handle.h"
#include "eng/core/math.h"
#include "eng/pool/poolable.h"
#include "eng/routine/routine.h"

namespace eng {
class Material;
class Mesh;
class ParticleSystem;
}  // namespace eng

namespace game {

/// Callers take the blood template from the pool, place it at the hit, call SplashBlood and, for bullet
/// hits, SprayBlood at the hit point. The pool's timed despawn takes the effect back; a sprayed pool stays
/// in the world where it landed until the effect is used again.
class BloodController : public eng::Behaviour, public eng::IPoolable {
 public:
  BloodController() { SetCallbacks(0); }
  std::string TypeName() const override { return "BloodController"; }

  /// Plays the splash sequence (game time); nothing, and no routine, without a splash effect.
  void SplashBlood();
  /// Detaches the blood pool, shows it at `position` with a random whole-degree yaw.
  void SprayBlood(const eng::Vec3& position);
  /// True while the splash sequence runs.
  bool IsSplashing() const { return splash_.IsRunning(); }

  /// Puts the blood pool back under the effect, hidden; one left in an unloaded level is made again.
  void OnSpawned() override;

  /// Playback time of the splash effect when the sequence starts, seconds.
  static constexpr float kSplashStartTime = 0.4f;

  eng::Ref<eng::Object> blood;
  eng::Ref<eng::ParticleSystem> bloodSplashFX;

 protected:
  void Awake() override;

 private:
  eng::Routine Splash();
  // Plays the splash effect; `scale` > 0 sets its size first, `timeFactor` > 0 then multiplies its
  // playback time.
  void PlaySplash(float scale, float timeFactor);

  eng::RoutineHandle splash_;
  eng::Vec3 bloodLocalPosition_{0.0f};
  // What the blood pool looks like, to make it again.
  std::shared_ptr<eng::Mesh> poolMesh_;
  std::shared_ptr<eng::Material> poolMaterial_;
};

}  // namespace game
