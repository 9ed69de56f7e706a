// Collider: the base of every shape that takes part in contacts, triggers and queries.
//
// A collider on an object with an enabled Rigidbody, or below one, moves with that body; otherwise it is
// static and follows its transform at each fixed step. A trigger reports overlaps instead of colliding.
// Its layer is its object's layer; changing either takes effect at once.
#pragma once

#include <memory>
#include <string>

#include "eng/core/bounds.h"
#include "eng/core/component.h"
#include "eng/core/math.h"

namespace eng {

class Rigidbody;
struct RaycastHit;
struct MeshData;

namespace detail {
struct ColliderState;
}  // namespace detail

/// The geometry a collider stands for, in its object's local space (before the object's scale).
struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule, Mesh };
  Kind kind = Kind::Box;
  Vec3 center{0.0f};
  Vec3 size{1.0f};      ///< box edge lengths
  float radius = 0.5f;  ///< sphere and capsule
  float height = 2.0f;  ///< capsule, end to end
  int direction = 1;    ///< capsule axis: 0 = X, 1 = Y, 2 = Z
  const MeshData* mesh = nullptr;
  bool convex = false;
  bool upright = false;  ///< ignore the object's rotation and scale (character controllers)
};

class Collider : public Component {
 public:
  ~Collider() override;
  std::string TypeName() const override { return "Collider"; }

  bool IsTrigger() const { return isTrigger_; }
  /// A trigger reports enter/stay/exit overlaps and never blocks. Takes effect at once.
  void SetIsTrigger(bool trigger);

  /// The enabled body this collider moves with, or nullptr for a static collider.
  Rigidbody* AttachedRigidbody() const;
  /// World-space axis-aligned box around the shape (empty box at the position while not enabled).
  Bounds GetBounds() const;
  /// The point of the shape nearest to `position` (`position` itself when inside). Non-convex meshes
  /// answer with their bounds.
  Vec3 ClosestPoint(const Vec3& position) const;
  /// The point of GetBounds() nearest to `position`.
  Vec3 ClosestPointOnBounds(const Vec3& position) const { return GetBounds().ClosestPoint(position); }
  /// Casts a ray against this collider only (its layer and trigger flag do not matter).
  bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance) const;

  /// Friction (0..1+, default 0.6) and bounciness (0..1, default 0); two touching colliders average them.
  float Friction() const { return friction_; }
  void SetFriction(float friction);
  float Bounciness() const { return bounciness_; }
  void SetBounciness(float bounciness);

  /// The geometry this collider describes.
  virtual ColliderShape Shape() const = 0;

  /// Engine-internal state (the physics system's bookkeeping).
  detail::ColliderState* State() const { return state_.get(); }

 protected:
  Collider();
  void OnEnable() override;
  void OnDisable() override;
  void OnLayerChanged() override;
  /// Subclasses call this when a shape parameter changed; the shape is rebuilt before the next query
  /// or step.
  void ShapeChanged();

 private:
  bool isTrigger_ = false;
  float friction_ = 0.6f;
  float bounciness_ = 0.0f;
  std::unique_ptr<detail::ColliderState> state_;
};

}  // namespace eng
