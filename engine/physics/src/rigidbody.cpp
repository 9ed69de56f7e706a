// Rigidbody: settings, state and forces, forwarded to the body in the physics scene.
#include "eng/physics/rigidbody.h"

#include <cmath>

#include "bt_math.h"
#include "checks.h"
#include "eng/core/log.h"
#include "eng/core/object.h"
#include "eng/core/time.h"
#include "eng/core/transform.h"
#include "physics_scene.h"

namespace eng {
namespace {

// The live Bullet body (after pending rebuilds), or nullptr while not enabled.
btRigidBody* Live(const detail::BodyState& s) {
  // rb is read only after Flush, since a pending rebuild may create or replace the body. Methods
  // therefore fetch the pointer afresh on each call instead of keeping it.
  if (!s.scene) return nullptr;
  s.scene->Flush();
  return s.rb.get();
}

}  // namespace

Rigidbody::Rigidbody() : state_(std::make_unique<detail::BodyState>(this)) {
  SetCallbacks(0);
}

Rigidbody::~Rigidbody() {
  // Covers destruction while still in the scene; the body is taken out while state_ still exists.
  if (state_->scene) state_->scene->RemoveBody(*state_);
}

void Rigidbody::OnEnable() {
  // Without a scene no body is added. Setters still store their values then, while state getters
  // fall back to the transform or to zero.
  if (auto* scene = detail::PhysicsScene::ForComponent("Rigidbody", GetObject())) scene->AddBody(*state_);
}

void Rigidbody::OnDisable() {
  if (state_->scene) state_->scene->RemoveBody(*state_);
}

void Rigidbody::OnLayerChanged() {
  if (state_->scene) state_->scene->BodyLayerChanged(*state_);
}

// [SECTION] Settings

void Rigidbody::SetMass(float mass) {
  // A rejected value leaves the old mass in place. The mass must stay positive because the force
  // methods also scale by it.
  if (!detail::Positive(mass, "Rigidbody::SetMass", "mass")) return;
  mass_ = mass;
  if (state_->scene) state_->scene->ApplyMotion(*state_);
}

void Rigidbody::SetDrag(float drag) {
  if (!detail::AtLeast(drag, 0.0f, "Rigidbody::SetDrag", "drag")) return;
  drag_ = drag;
  if (state_->scene) state_->scene->ApplyMotion(*state_);
}

void Rigidbody::SetAngularDrag(float angularDrag) {
  if (!detail::AtLeast(angularDrag, 0.0f, "Rigidbody::SetAngularDrag", "angular drag")) return;
  angularDrag_ = angularDrag;
  if (state_->scene) state_->scene->ApplyMotion(*state_);
}

void Rigidbody::SetUseGravity(bool use) {
  useGravity_ = use;
  if (state_->scene) state_->scene->ApplyMotion(*state_);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  // Setting the same value again returns early, so the scene is told only about real changes.
  if (isKinematic_ == kinematic) return;
  isKinematic_ = kinematic;
  if (state_->scene) state_->scene->BodyMotionChanged(*state_, true);
}

void Rigidbody::SetDetectCollisions(bool detect) {
  if (detectCollisions_ == detect) return;
  detectCollisions_ = detect;
  if (state_->scene) state_->scene->BodyMotionChanged(*state_, false);
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
  constraints_ = constraints;
  if (btRigidBody* rb = Live(*state_)) {
    // ApplyMotion has to come before the velocities are masked, because the factors read below
    // must already reflect the new constraints_. With a linear factor of (1, 0, 1), a velocity of
    // (2, 3, 4) becomes (2, 0, 4).
    state_->scene->ApplyMotion(*state_);
    // Frozen axes also stop at once.
    rb->setLinearVelocity(rb->getLinearVelocity() * rb->getLinearFactor());
    rb->setAngularVelocity(rb->getAngularVelocity() * rb->getAngularFactor());
  }
}

void Rigidbody::SetFreezeRotation(bool freeze) {
  const auto bits = static_cast<uint32_t>(constraints_);
  const auto rot = static_cast<uint32_t>(RigidbodyConstraints::FreezeRotation);
  // Only the rotation bits change, so position constraints survive. Unfreezing clears every bit in
  // FreezeRotation, including a single axis frozen earlier through SetConstraints.
  SetConstraints(static_cast<RigidbodyConstraints>(freeze ? bits | rot : bits & ~rot));
}

// [SECTION] State

Vec3 Rigidbody::Velocity() const {
  const btRigidBody* rb = Live(*state_);
  return rb ? detail::ToVec3(rb->getLinearVelocity()) : Vec3(0.0f);
}

void Rigidbody::SetVelocity(const Vec3& velocity) {
  if (!detail::Finite(velocity, "Rigidbody::SetVelocity", "velocity")) return;
  btRigidBody* rb = Live(*state_);
  if (!rb || isKinematic_) return;
  // Bullet stores the velocity as given, so the factor is applied here to keep frozen axes still.
  rb->setLinearVelocity(detail::ToBt(velocity) * rb->getLinearFactor());
  // A sleeping body is not integrated, so without waking it the new velocity would have no visible
  // effect.
  rb->activate(true);
}

Vec3 Rigidbody::AngularVelocity() const {
  const btRigidBody* rb = Live(*state_);
  return rb ? detail::ToVec3(rb->getAngularVelocity()) : Vec3(0.0f);
}

void Rigidbody::SetAngularVelocity(const Vec3& angularVelocity) {
  if (!detail::Finite(angularVelocity, "Rigidbody::SetAngularVelocity", "angular velocity")) return;
  btRigidBody* rb = Live(*state_);
  if (!rb || isKinematic_) return;
  rb->setAngularVelocity(detail::ToBt(angularVelocity) * rb->getAngularFactor());
  rb->activate(true);
}

Vec3 Rigidbody::Position() const {
  // A target set by MovePosition or MoveRotation is reported at once, before the body itself has
  // moved there.
  if (state_->hasTarget) return state_->target.position;
  const btRigidBody* rb = Live(*state_);
  if (!rb) return GetTransform()->Position();
  // The Bullet body sits at the centre of mass, offset from the object's frame by `principal`; the
  // inverse undoes that offset. With an unrotated body at (0, 5, 0) and a `principal` offset of
  // (0, 1, 0), the result is (0, 4, 0).
  return detail::ToVec3((rb->getWorldTransform() * state_->principal.inverse()).getOrigin());
}

Quat Rigidbody::Rotation() const {
  if (state_->hasTarget) return state_->target.rotation;
  const btRigidBody* rb = Live(*state_);
  if (!rb) return GetTransform()->Rotation();
  return detail::ToQuat((rb->getWorldTransform() * state_->principal.inverse()).getRotation());
}

void Rigidbody::SetPosition(const Vec3& position) {
  if (!detail::Finite(position, "Rigidbody::SetPosition", "position")) return;
  if (!Live(*state_)) {
    GetTransform()->SetPosition(position);
    return;
  }
  // Clear the target before calling Rotation(), which would otherwise return the pending target
  // rotation instead of the body's own. A teleport thus drops both halves of a pending kinematic
  // move.
  state_->hasTarget = false;
  state_->scene->TeleportBody(*state_, {position, Rotation()});
}

void Rigidbody::SetRotation(const Quat& rotation) {
  if (!detail::Finite(rotation, "Rigidbody::SetRotation", "rotation")) return;
  if (!Live(*state_)) {
    GetTransform()->SetRotation(rotation);
    return;
  }
  // Cleared first for the same reason as in SetPosition: Position() below must read the body, not
  // the pending target.
  state_->hasTarget = false;
  state_->scene->TeleportBody(*state_, {Position(), glm::normalize(rotation)});
}

Vec3 Rigidbody::WorldCenterOfMass() const {
  const btRigidBody* rb = Live(*state_);
  // Bullet's body origin is already the centre of mass, so `principal` is not undone here as it is
  // in Position().
  return rb ? detail::ToVec3(rb->getCenterOfMassPosition()) : GetTransform()->Position();
}

Vec3 Rigidbody::ClosestPointOnBounds(const Vec3& position) const {
  if (!Live(*state_)) return GetTransform()->Position();
  return state_->scene->BodyClosestPoint(*state_, position, false);
}

// [SECTION] Forces

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
  if (!detail::Finite(force, "Rigidbody::AddForce", "force")) return;
  btRigidBody* rb = Live(*state_);
  if (!rb || isKinematic_) return;
  const btVector3 f = detail::ToBt(force);
  // The two force modes accumulate until the next step, while the two impulse modes change the
  // velocity at once. Multiplying by mass_ cancels Bullet's division by mass: with mass 2, an
  // acceleration of 3 is applied as a force of 6, which yields 3 again.
  switch (mode) {
    case ForceMode::Force:
      rb->applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      rb->applyCentralForce(f * mass_);
      break;
    case ForceMode::Impulse:
      rb->applyCentralImpulse(f);
      break;
    case ForceMode::VelocityChange:
      rb->applyCentralImpulse(f * mass_);
      break;
  }
  rb->activate(true);
}

void Rigidbody::AddRelativeForce(const Vec3& force, ForceMode mode) {
  // Turns the force from the body's axes to world axes; AddForce then does the finite, live and
  // kinematic checks.
  AddForce(Rotation() * force, mode);
}

void Rigidbody::AddForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode) {
  if (!detail::Finite(force, "Rigidbody::AddForceAtPosition", "force") ||
      !detail::Finite(position, "Rigidbody::AddForceAtPosition", "position")) {
    return;
  }
  btRigidBody* rb = Live(*state_);
  if (!rb || isKinematic_) return;
  // Bullet expects the application point relative to the centre of mass, in world axes. A zero arm
  // gives a pure push with no spin.
  const btVector3 arm = detail::ToBt(position) - rb->getCenterOfMassPosition();
  const btVector3 f = detail::ToBt(force);
  switch (mode) {
    case ForceMode::Force:
      rb->applyForce(f, arm);
      break;
    case ForceMode::Acceleration:
      rb->applyForce(f * mass_, arm);
      break;
    case ForceMode::Impulse:
      rb->applyImpulse(f, arm);
      break;
    // Scaling by mass_ makes only the linear change independent of mass; the spin caused by the
    // arm still depends on the inertia.
    case ForceMode::VelocityChange:
      rb->applyImpulse(f * mass_, arm);
      break;
  }
  rb->activate(true);
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
  if (!detail::Finite(torque, "Rigidbody::AddTorque", "torque")) return;
  btRigidBody* rb = Live(*state_);
  if (!rb || isKinematic_) return;
  const btVector3 t = detail::ToBt(torque);
  // Acceleration and velocity-change modes ignore the inertia: scale by the world inertia tensor.
  const auto byInertia = [&](const btVector3& v) {
    // A zero inverse inertia means the axis cannot be turned by torque, so it maps to 0 rather
    // than to a division by zero.
    const btVector3 inv = rb->getInvInertiaDiagLocal();
    const btVector3 diag(inv.x() > 0 ? 1 / inv.x() : 0, inv.y() > 0 ? 1 / inv.y() : 0,
                         inv.z() > 0 ? 1 / inv.z() : 0);
    const btMatrix3x3& r = rb->getWorldTransform().getBasis();
    // Rotates v into the body's axes, scales each axis by its inertia, then rotates back. For an
    // unrotated body with inverse inertia (0.5, 1, 0), diag is (2, 1, 0) and v = (3, 3, 3) becomes
    // (6, 3, 0).
    return r * (r.transpose() * v * diag);
  };
  switch (mode) {
    case ForceMode::Force:
      rb->applyTorque(t);
      break;
    case ForceMode::Acceleration:
      rb->applyTorque(byInertia(t));
      break;
    case ForceMode::Impulse:
      rb->applyTorqueImpulse(t);
      break;
    case ForceMode::VelocityChange:
      // Inertia plays no part when the velocity is written directly, but the angular factor must
      // be applied by hand to respect frozen axes.
      rb->setAngularVelocity(rb->getAngularVelocity() + t * rb->getAngularFactor());
      break;
  }
  rb->activate(true);
}

void Rigidbody::AddExplosionForce(float explosionForce, const Vec3& explosionPosition, float explosionRadius,
                                  float upwardsModifier, ForceMode mode) {
  if (!detail::Finite(Vec3(explosionForce, explosionRadius, upwardsModifier), "Rigidbody::AddExplosionForce",
                      "force, radius or upwards modifier") ||
      !detail::Finite(explosionPosition, "Rigidbody::AddExplosionForce", "position")) {
    return;
  }
  btRigidBody* rb = Live(*state_);
  if (!rb || isKinematic_) return;
  const Vec3 closest = state_->scene->BodyClosestPoint(*state_, explosionPosition, true);
  const float distance = Distance(closest, explosionPosition);
  // A radius of zero or less means no cutoff, and the falloff below then stays at full strength.
  if (explosionRadius > 0.0f && distance > explosionRadius) return;
  // The force drops linearly to zero at the radius: at distance 4 with radius 10 the factor is
  // 0.6, so a force of 500 becomes 300.
  const float falloff = explosionRadius > 0.0f ? 1.0f - distance / explosionRadius : 1.0f;
  // The modifier lowers the origin for the direction only; distance and falloff use the real
  // position. With the closest point at (2, 0, 0), the explosion at the origin and a modifier of
  // 2, the push points along (2, 2, 0), normalized.
  Vec3 dir = Normalized(closest - (explosionPosition - Vec3(0.0f, upwardsModifier, 0.0f)));
  // When the two points coincide there is no direction, and a zero vector would cancel the force,
  // so push straight up.
  if (LengthSq(dir) == 0.0f) dir = vec3::kUp;
  AddForce(dir * (explosionForce * falloff), mode);
}

// [SECTION] Kinematic motion and sleep

void Rigidbody::MovePosition(const Vec3& position) {
  if (!detail::Finite(position, "Rigidbody::MovePosition", "position")) return;
  if (!Live(*state_)) {
    GetTransform()->SetPosition(position);
    return;
  }
  if (!isKinematic_) {
    SetPosition(position);
    return;
  }
  // The first move seeds the whole pose from the body, so the half not being set keeps its current
  // value. A MoveRotation following a MovePosition then changes only the rotation, and the two
  // combine into one target.
  if (!state_->hasTarget) state_->target = {Position(), Rotation()};
  state_->target.position = position;
  state_->hasTarget = true;
}

void Rigidbody::MoveRotation(const Quat& rotation) {
  if (!detail::Finite(rotation, "Rigidbody::MoveRotation", "rotation")) return;
  if (!Live(*state_)) {
    GetTransform()->SetRotation(rotation);
    return;
  }
  if (!isKinematic_) {
    SetRotation(rotation);
    return;
  }
  // Seeds the target as in MovePosition, so an already pending position is kept.
  if (!state_->hasTarget) state_->target = {Position(), Rotation()};
  state_->target.rotation = glm::normalize(rotation);
  state_->hasTarget = true;
}

bool Rigidbody::IsSleeping() const {
  const btRigidBody* rb = Live(*state_);
  return rb && !isKinematic_ && rb->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Sleep() {
  btRigidBody* rb = Live(*state_);
  if (!rb || isKinematic_) return;
  // Velocities are cleared so that the body does not resume its old motion when it is woken.
  rb->setLinearVelocity(btVector3(0, 0, 0));
  rb->setAngularVelocity(btVector3(0, 0, 0));
  rb->forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  btRigidBody* rb = Live(*state_);
  if (!rb || isKinematic_) return;
  // The forced state replaces whatever activation state is set; activate then also resets the
  // timer that counts towards sleep.
  rb->forceActivationState(ACTIVE_TAG);
  rb->activate(true);
}

}  // namespace eng
