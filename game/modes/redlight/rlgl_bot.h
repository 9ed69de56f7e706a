// RLGLBot: a red-light contestant that decides by itself when to run and when to freeze, hides behind
// blocks of cover, and dances once across the line.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "characters/i_movable.h"
#include "eng/core/curve.h"
#include "eng/core/math.h"
#include "modes/redlight/rlgl_character.h"

namespace eng {
class Collider;
}

namespace game {

/// Run cycle: a pause of 0.3–1.0 s, then a run lasting `StateCountDownTime` × `chances`(draw) — the
/// share of the light phase left that this bot dares to use; a value above 1 runs into the red
/// light. While the light is red a standing bot starts a new run only on 1 frame in 100.
class RLGLBot : public RLGLCharacter, public IMovable {
 public:
  static constexpr int PlayerLayer = 7;
  static constexpr int ObstacleLayer = 9;
  /// Buffer size of the obstacle probe.
  static constexpr int kCheckCapacity = 10;

  RLGLBot() = default;
  std::string TypeName() const override { return "RLGLBot"; }

  // [SECTION] Authored
  /// Maps a uniform draw in [0, 1] to the share of the phase's remaining time to run.
  eng::Curve chances = eng::Curve::Linear(0.0f, 0.2f, 1.0f, 0.9f);
  /// Centre of the obstacle probe ahead of the bot, units.
  float distanceCheckAhead = 3.0f;
  /// Radius of the obstacle probe, units.
  float sphereCheckRadius = 2.0f;
  /// Upper bound of the random gap between probes, seconds.
  float timePerCheck = 2.0f;

  // [SECTION] Run state
  float MovingTime() const { return movingTime; }
  float DelayMovingTime() const { return delayMovingTime; }
  bool IsVictoryDancing() const { return isVictoryDancing; }
  const std::optional<eng::Vec3>& TargetPosition() const { return targetPosition; }
  const eng::Vec3& OuterMotion() const { return outerMotion; }

  // [SECTION] Operations
  /// Running (or carried) counts as motion.
  bool IsInMotion() const override;
  /// Also true while the controller is enabled.
  bool CanMove() const override;
  bool IsTryingToStandUp() const override { return movingTime > 0.0f; }
  /// Adds a velocity (units/s) to this frame's motion (a conveyor calls it every frame).
  void Move(const eng::Vec3& direction) override;
  void OnUpdate() override;

  /// When to run and when to freeze (one frame's worth).
  void CalculateTimeToMove();
  /// Picks a hiding spot or exit behind a block of cover ahead, if any.
  void CalculateDirectionToRun();
  /// Turns towards the target spot, or straight ahead (+Z), while running.
  void TurnToDirection();

 protected:
  void Awake() override;

  float movingTime = 0.0f;
  eng::Vec3 outerMotion{0.0f};
  float delayMovingTime = 0.0f;
  bool delayed = true;
  bool isVictoryDancing = false;
  eng::Quat faceTowardCameraRotation = eng::Euler(0.0f, 180.0f, 0.0f);
  std::array<eng::Collider*, kCheckCapacity> checkAheadColliders{};
  eng::Quat targetDirectionRotation = eng::kIdentity;
  std::optional<eng::Vec3> targetPosition;
  float targetAcceptableRange = 0.5f;
  double nextCheckAheadTime = 0.0;
  float cooldownCheck = 0.0f;
  float rotateProgress = 0.0f;
  float rotateTime = 0.5f;

 private:
  /// Moves (simple move) for this frame; returns false when the bot had nothing to move with.
  void RunStep(float dt);
};

}  // namespace game
