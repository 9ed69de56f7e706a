// Marble: one glass marble of the marble game — the one waiting at the throwing point, a thrown one
// rolling on its body, or one lying about the yard — with its colour and its throw.
#pragma once

#include <memory>
#include <string>

#include "eng/core/component.h"
#include "eng/core/handle.h"
#include "eng/core/math.h"
#include "eng/routine/routine.h"

namespace eng {
class MaterialPropertyBlock;
class MeshRenderer;
class Rigidbody;
}  // namespace eng

namespace game {

class LevelMarbleManager;

/// A thrown marble is a dynamic body; the waiting one has none (only its colour changes).
class Marble : public eng::Behaviour {
 public:
  /// At or below this speed a marble is at rest, units/s.
  static constexpr float kRestSpeed = 0.1f;

  Marble();
  ~Marble() override;
  std::string TypeName() const override { return "Marble"; }

  // [SECTION] Authored
  eng::Ref<eng::Rigidbody> rigi;
  /// Multiplier from the throw vector (world units of swipe on the ground) to the impulse.
  float force = 1.0f;
  eng::Ref<eng::MeshRenderer> rendererMarble;
  /// From the throw to the landing sound, seconds.
  float timeDelaySoundLanding = 1.0f;

  LevelMarbleManager* Level() const { return lvlManager_.Get(); }
  /// Stores the owning level (its colour list colours the marble).
  void Init(LevelMarbleManager* lvlManager);
  /// An impulse of `dir` × force, then the landing sound after timeDelaySoundLanding.
  void AddForce(const eng::Vec3& dir);
  /// Stops the body where it is.
  void Stop();
  /// The body's speed is at most kRestSpeed (a marble without a body is always at rest).
  bool IsStop() const;
  /// Colours the marble with colour `id` of the level's list through its own property block, so every
  /// marble keeps the shared material. Out-of-range ids are logged and ignored.
  void SetupSkin(int id);

 private:
  eng::Routine PlayLandingSound();

  eng::Ref<LevelMarbleManager> lvlManager_;
  std::unique_ptr<eng::MaterialPropertyBlock> materialBlock_;
};

}  // namespace game
