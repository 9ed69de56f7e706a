// PhysicsSystem: the frame-loop service that owns the simulated world and steps it at each fixed step.
//
// Each fixed step, after the components' FixedUpdate: colliders and bodies follow transforms that
// moved, the world advances in equal internal substeps, dynamic bodies write their poses back to
// their transforms, then contact and trigger events are delivered.
#pragma once

#include <memory>

#include "eng/core/math.h"
#include "eng/core/world.h"

namespace eng {

namespace detail {
class PhysicsScene;
}

/// Start-up settings of the physics world.
struct PhysicsSettings {
  Vec3 gravity{0.0f, -9.81f, 0.0f};
  /// Internal substep rate, in 60..1000 steps per second; each fixed step is cut into the smallest
  /// whole number of equal substeps at least this fine (150 -> 3 substeps of a 0.02 s step).
  int substepRate = 150;
  /// Constraint solver iterations per substep, 1..100.
  int solverIterations = 10;
  bool queriesHitTriggers = true;
};

class PhysicsSystem final : public System {
 public:
  /// Adds the system to `world` and subscribes it to the FixedUpdate phase.
  static PhysicsSystem& Install(World& world, const PhysicsSettings& settings = {});
  /// The current world's physics system, or nullptr.
  static PhysicsSystem* Get();

  explicit PhysicsSystem(const PhysicsSettings& settings);
  ~PhysicsSystem() override;
  void OnPhase(Phase phase) override;

  /// Advances the world by `dt` seconds (> 0) and delivers events. The frame loop calls this with
  /// the fixed step; tools may call it directly.
  void Step(float dt);
  /// Number of fixed steps taken so far.
  int64_t StepCount() const;

  /// Engine-internal world.
  detail::PhysicsScene& Scene() { return *scene_; }

 private:
  std::unique_ptr<detail::PhysicsScene> scene_;
};

}  // namespace eng
