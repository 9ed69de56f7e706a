// Joint, FixedJoint and CharacterJoint: parameters, forwarded to the constraint in the physics scene.
#include "eng/physics/joint.h"

#include <algorithm>

#include "eng/core/log.h"
#include "eng/physics/rigidbody.h"
#include "physics_scene.h"

namespace eng {

Joint::Joint() : state_(std::make_unique<detail::JointState>(this)) {
  SetCallbacks(0);
}

Joint::~Joint() {
  if (state_->scene) state_->scene->RemoveJoint(*state_);
}

void Joint::OnEnable() {
  // If no scene is found the joint stays unregistered, and later setters only store their values.
  if (auto* scene = detail::PhysicsScene::ForComponent("Joint", GetObject())) scene->AddJoint(*state_);
}

void Joint::OnDisable() {
  if (state_->scene) state_->scene->RemoveJoint(*state_);
}

// Each setter writes its field first and then calls this, so the scene reads the new value.
// Outside a scene the call does nothing.
void Joint::Changed() {
  if (state_->scene) state_->scene->JointChanged(*state_);
}

void Joint::SetConnectedBody(Rigidbody* body) {
  connectedBody_ = body;
  Changed();
}

void Joint::SetAnchor(const Vec3& anchor) {
  anchor_ = anchor;
  Changed();
}

void Joint::SetEnableCollision(bool enable) {
  enableCollision_ = enable;
  Changed();
}

void CharacterJoint::SetAxis(const Vec3& axis) {
  // The limit applies to the squared length, so axes shorter than about 1e-6 are refused. An
  // accepted axis is stored as given, without being normalized.
  if (LengthSq(axis) < 1e-12f) {
    Log::Error("CharacterJoint::SetAxis: the axis must not be zero");
    return;
  }
  axis_ = axis;
  Changed();
}

void CharacterJoint::SetSwingAxis(const Vec3& axis) {
  if (LengthSq(axis) < 1e-12f) {
    Log::Error("CharacterJoint::SetSwingAxis: the axis must not be zero");
    return;
  }
  swingAxis_ = axis;
  Changed();
}

void CharacterJoint::SetTwistLimits(float low, float high) {
  // All three conditions are stated positively and negated once, so a NaN limit is refused too.
  // Equal limits pass: (0, 0) is accepted, while (10, -10) is refused for its order.
  if (!(low >= -180.0f && high <= 180.0f && low <= high)) {
    Log::Error("CharacterJoint::SetTwistLimits: need -180 <= low <= high <= 180 ({}, {})", low, high);
    return;
  }
  lowTwist_ = low;
  highTwist_ = high;
  Changed();
}

void CharacterJoint::SetSwingLimits(float swing1, float swing2) {
  // The two limits are checked independently and may differ, but one bad value refuses both and
  // leaves the stored pair unchanged.
  if (!(swing1 >= 0.0f && swing1 <= 177.0f && swing2 >= 0.0f && swing2 <= 177.0f)) {
    Log::Error("CharacterJoint::SetSwingLimits: limits must be in 0..177 ({}, {})", swing1, swing2);
    return;
  }
  swing1_ = swing1;
  swing2_ = swing2;
  Changed();
}

}  // namespace eng
