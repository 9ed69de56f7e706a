// CharacterController: an upright capsule moved by collide-and-slide sweeps, for walking characters.
//
// Move() sweeps the capsule in three passes (lift by the step offset, slide sideways, settle down) and
// stops `skinWidth` short of what it touches, so a standing controller floats that far above the
// ground. Static colliders, bodies and other controllers block it; triggers do not. It pushes nothing:
// listeners on its object hear OnControllerColliderHit for each collider touched and may push back.
// The capsule ignores the transform's rotation and scale.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "eng/core/handle.h"
#include "eng/physics/collider.h"

namespace eng {

class CharacterController;

/// Sides on which the last Move touched something. Combine with &.
enum CollisionFlags : uint32_t {
  kCollisionNone = 0,
  kCollisionSides = 1,
  kCollisionAbove = 2,
  kCollisionBelow = 4,
};

/// One collider touched during a Move.
struct ControllerColliderHit {
  CharacterController* controller = nullptr;
  Collider* collider = nullptr;
  Vec3 point{0.0f};
  Vec3 normal{0.0f};         ///< surface normal, facing the controller
  Vec3 moveDirection{0.0f};  ///< unit direction of the sweep that touched it
  float moveLength = 0.0f;   ///< how far that sweep had gone before touching
};

class CharacterController final : public Collider {
 public:
  CharacterController();
  std::string TypeName() const override { return "CharacterController"; }

  // [SECTION] Moving
  /// Moves by `motion` (world units), sliding along what it touches, climbing steps up to the step
  /// offset and refusing slopes steeper than the slope limit. Returns the sides touched. A disabled
  /// controller does not move (logged).
  uint32_t Move(const Vec3& motion);
  /// Moves at `speed` (units/s; its y is ignored) for this frame's delta time, with gravity
  /// accumulated while airborne. Returns IsGrounded().
  bool SimpleMove(const Vec3& speed);
  /// Touched ground (a surface facing up) during the last Move.
  bool IsGrounded() const { return (flags_ & kCollisionBelow) != 0; }
  uint32_t Flags() const { return flags_; }
  /// Actual displacement of the last Move divided by the delta time, units/s.
  const Vec3& Velocity() const { return velocity_; }

  // [SECTION] Shape and tuning
  /// Capsule radius (> 0, default 0.5).
  float Radius() const { return radius_; }
  void SetRadius(float radius);
  /// Full height end to end (default 2; at least 2 x radius in effect).
  float Height() const { return height_; }
  void SetHeight(float height);
  /// Capsule centre relative to the transform's position (world axes).
  const Vec3& Center() const { return center_; }
  void SetCenter(const Vec3& center);
  /// Gap kept to surfaces (>= 0.0001, default 0.08).
  float SkinWidth() const { return skinWidth_; }
  void SetSkinWidth(float skin);
  /// Highest step climbed while walking (>= 0, default 0.3).
  float StepOffset() const { return stepOffset_; }
  void SetStepOffset(float offset);
  /// Steepest walkable slope in degrees (0..90, default 45).
  float SlopeLimit() const { return slopeLimit_; }
  void SetSlopeLimit(float degrees);
  /// Pushes the capsule out of colliders it was left inside before moving (default on).
  bool EnableOverlapRecovery() const { return overlapRecovery_; }
  void SetEnableOverlapRecovery(bool on) { overlapRecovery_ = on; }

  ColliderShape Shape() const override;

  /// A hit recorded during Move, delivered once the move is done (engine-internal).
  struct PendingHit {
    Ref<Collider> collider;
    Vec3 point;
    Vec3 normal;
    Vec3 moveDirection;
    float moveLength;
  };

 protected:
  void OnDisable() override;

 private:
  void DeliverHits();

  float radius_ = 0.5f;
  float height_ = 2.0f;
  Vec3 center_{0.0f};
  float skinWidth_ = 0.08f;
  float stepOffset_ = 0.3f;
  float slopeLimit_ = 45.0f;
  bool overlapRecovery_ = true;
  uint32_t flags_ = kCollisionNone;
  Vec3 velocity_{0.0f};
  float fallSpeed_ = 0.0f;
  std::vector<PendingHit> hits_;
};

}  // namespace eng
