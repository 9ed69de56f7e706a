// Joint: the base of constraints between this object's Rigidbody and a connected body (or the world).
//
// The joint needs a Rigidbody on its own object. Its frame (anchor and axes, in this object's local
// space) is fixed to both bodies where they stand when the joint first takes effect; later pose changes
// of either body pull them back together. The two bodies do not collide with each other unless
// EnableCollision is set.
#pragma once

#include <memory>
#include <string>

#include "eng/core/component.h"
#include "eng/core/handle.h"
#include "eng/core/math.h"

namespace eng {

class Rigidbody;

namespace detail {
struct JointState;
}  // namespace detail

class Joint : public Component {
 public:
  ~Joint() override;
  std::string TypeName() const override { return "Joint"; }

  /// The other body; nullptr ties the body to a fixed point of the world.
  Rigidbody* ConnectedBody() const { return connectedBody_.Get(); }
  void SetConnectedBody(Rigidbody* body);
  /// Joint position in this object's local space (default origin).
  const Vec3& Anchor() const { return anchor_; }
  void SetAnchor(const Vec3& anchor);
  /// Whether the two bodies still collide with each other (default false).
  bool EnableCollision() const { return enableCollision_; }
  void SetEnableCollision(bool enable);

  /// Engine-internal state.
  detail::JointState* State() const { return state_.get(); }

 protected:
  Joint();
  void OnEnable() override;
  void OnDisable() override;
  /// Subclasses call when a parameter changed; the constraint is rebuilt before the next step.
  void Changed();

 private:
  Ref<Rigidbody> connectedBody_;
  Vec3 anchor_{0.0f};
  bool enableCollision_ = false;
  std::unique_ptr<detail::JointState> state_;
};

/// Holds the two bodies in their relative pose.
class FixedJoint final : public Joint {
 public:
  std::string TypeName() const override { return "FixedJoint"; }
};

/// A ball joint with twist and swing limits, for ragdoll limbs. Twist is about `Axis`; swing 1 about
/// `SwingAxis`, swing 2 about the axis normal to both. Limits are degrees.
class CharacterJoint final : public Joint {
 public:
  std::string TypeName() const override { return "CharacterJoint"; }
  /// Twist axis in local space (default +X).
  const Vec3& Axis() const { return axis_; }
  void SetAxis(const Vec3& axis);
  /// Swing axis in local space (default +Y; made normal to Axis).
  const Vec3& SwingAxis() const { return swingAxis_; }
  void SetSwingAxis(const Vec3& axis);
  /// Twist range, -180 <= low <= high <= 180 (defaults -20 and 70).
  float LowTwistLimit() const { return lowTwist_; }
  float HighTwistLimit() const { return highTwist_; }
  void SetTwistLimits(float low, float high);
  /// Swing limits, 0..177 (default 40 each).
  float Swing1Limit() const { return swing1_; }
  float Swing2Limit() const { return swing2_; }
  void SetSwingLimits(float swing1, float swing2);

 private:
  Vec3 axis_{1.0f, 0.0f, 0.0f};
  Vec3 swingAxis_{0.0f, 1.0f, 0.0f};
  float lowTwist_ = -20.0f;
  float highTwist_ = 70.0f;
  float swing1_ = 40.0f;
  float swing2_ = 40.0f;
};

}  // namespace eng
