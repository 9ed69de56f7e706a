// Ragdoll: building the humanoid's bodies and joints, switching them, and measuring the bones' motion.
#include "eng/anim/ragdoll.h"

#include <cmath>

#include "eng/anim/animator.h"
#include "eng/core/log.h"
#include "eng/core/object.h"
#include "eng/core/time.h"
#include "eng/core/transform.h"
#include "eng/physics/box_collider.h"
#include "eng/physics/joint.h"
#include "eng/physics/physics.h"
#include "eng/physics/physics_system.h"
#include "eng/physics/rigidbody.h"

namespace eng {
namespace {

/// One body of the humanoid ragdoll and the joint that hangs it from its parent's body.
struct BodyDef {
  Bone bone;
  Bone parent;     ///< Bone::Count for the hips
  Vec3 twistAxis;  ///< bone-local
  Vec3 swingAxis;  ///< bone-local
  // Limits in degrees about the two axes. The elbow's -130 to 5 bends far forwards and barely
  // back; the knee's -5 to 130 is the reverse. The hips have no joint, so their zeros go unused.
  float lowTwist, highTwist, swing1, swing2;
};

// Limbs hang along -Y and the figure faces +Z. Elbows and knees are hinges about X: turning about +X by a
// negative angle swings a hanging part forwards (the forearm), by a positive one backwards (the shin).
constexpr BodyDef kBodies[] = {
    {Bone::Hips, Bone::Count, {0, 1, 0}, {1, 0, 0}, 0, 0, 0, 0},
    {Bone::Chest, Bone::Hips, {0, 1, 0}, {1, 0, 0}, -25, 25, 35, 25},
    {Bone::Head, Bone::Chest, {0, 1, 0}, {1, 0, 0}, -45, 45, 40, 30},
    {Bone::UpperArmL, Bone::Chest, {0, -1, 0}, {1, 0, 0}, -40, 40, 85, 85},
    {Bone::LowerArmL, Bone::UpperArmL, {1, 0, 0}, {0, 1, 0}, -130, 5, 8, 8},
    {Bone::UpperArmR, Bone::Chest, {0, -1, 0}, {1, 0, 0}, -40, 40, 85, 85},
    {Bone::LowerArmR, Bone::UpperArmR, {1, 0, 0}, {0, 1, 0}, -130, 5, 8, 8},
    {Bone::UpperLegL, Bone::Hips, {0, -1, 0}, {1, 0, 0}, -20, 20, 80, 35},
    {Bone::LowerLegL, Bone::UpperLegL, {1, 0, 0}, {0, 1, 0}, -5, 130, 8, 8},
    {Bone::UpperLegR, Bone::Hips, {0, -1, 0}, {1, 0, 0}, -20, 20, 80, 35},
    {Bone::LowerLegR, Bone::UpperLegR, {1, 0, 0}, {0, 1, 0}, -5, 130, 8, 8},
};

/// The bone whose body carries `bone`'s part: itself, or the nearest ancestor with a body.
Bone CarrierOf(Bone bone) {
  // A hand has no body and ends at the forearm, a foot at the shin, the neck at the chest.
  for (Bone b = bone; b != Bone::Count; b = GetBoneInfo(b).parent) {
    for (const BodyDef& def : kBodies) {
      if (def.bone == b) return b;
    }
  }
  // Reached only for Bone::Count, since the walk up from a real bone ends at the hips, which have
  // a body.
  return Bone::Hips;
}

float Volume(Bone bone) {
  const Vec3 s = GetBoneInfo(bone).partSize;
  return s.x * s.y * s.z;
}

/// Angular velocity (radians/s, world) that turns `from` into `to` over `dt` seconds.
Vec3 AngularVelocityBetween(const Quat& from, const Quat& to, float dt) {
  // The turn in world space, since to = d * from. The conjugate is the inverse only for unit
  // quaternions.
  Quat d = to * glm::conjugate(from);
  // A quaternion and its negative are the same rotation; w >= 0 picks the turn of at most 180
  // degrees.
  if (d.w < 0) d = -d;
  const float w = std::clamp(d.w, -1.0f, 1.0f);
  const float angle = 2.0f * std::acos(w);
  const float s = std::sqrt(std::max(0.0f, 1.0f - w * w));
  // With almost no turn the axis is undefined and the division below would blow up.
  if (s < 1e-6f || angle < 1e-6f) return Vec3(0.0f);
  // Unit axis times angle per second: a quarter turn in 0.5 s gives 1.571 / 0.5, about 3.14 rad/s.
  // The caller must pass dt above 0.
  return Vec3(d.x, d.y, d.z) / s * (angle / dt);
}

}  // namespace

Ragdoll::Ragdoll() {
  SetCallbacks(kLateUpdate);
  // -1 means no body, so Body returns null and MeasuredVelocity zero until BuildHumanoid fills the
  // table.
  carrier_.fill(-1);
}

Ragdoll* Ragdoll::BuildHumanoid(Object& figure, const RagdollSettings& settings) {
  const BoneTransforms bones = FindHumanoidBones(figure);
  for (int i = 0; i < kBoneCount; ++i) {
    // Checked before anything is added, so a failed build leaves the figure unchanged.
    if (!bones[static_cast<size_t>(i)]) {
      Log::Error("Ragdoll::BuildHumanoid: {} has no bone {}", figure.Name(), BonePath(static_cast<Bone>(i)));
      return nullptr;
    }
  }
  const int layer = settings.layer >= 0 && settings.layer < 32 ? settings.layer : figure.Layer();
  const float totalMass = settings.totalMass > 0 ? settings.totalMass : 50.0f;

  std::array<float, kBoneCount> carried{};
  float totalVolume = 0;
  for (int i = 0; i < kBoneCount; ++i) {
    const Bone b = static_cast<Bone>(i);
    // Each part's volume goes to exactly one body, so the masses add up to totalMass. The chest
    // also carries the neck: (0.05376 + 0.00157) / 0.23472 of 50 is about 11.8.
    carried[static_cast<size_t>(CarrierOf(b))] += Volume(b);
    totalVolume += Volume(b);
  }

  auto* ragdoll = figure.AddComponent<Ragdoll>();
  for (int i = 0; i < kBoneCount; ++i) {
    const Bone b = static_cast<Bone>(i);
    const BoneInfo& info = GetBoneInfo(b);
    Transform* t = bones[static_cast<size_t>(i)];
    t->GetObject()->SetLayer(layer);
    // Bones without a body get a collider too; it belongs to the body of the carrier above.
    auto* box = t->GetObject()->AddComponent<BoxCollider>();
    box->SetCenter(info.partOffset);
    box->SetSize(info.partSize);
    ragdoll->colliders_.emplace_back(box);
  }
  for (const BodyDef& def : kBodies) {
    Transform* t = bones[static_cast<size_t>(def.bone)];
    auto* rb = t->GetObject()->AddComponent<Rigidbody>();
    rb->SetMass(totalMass * carried[static_cast<size_t>(def.bone)] / totalVolume);
    rb->SetDrag(settings.drag);
    rb->SetAngularDrag(settings.angularDrag);
    // Bodies start passive and follow the bones until Apply switches them.
    rb->SetIsKinematic(true);
    rb->SetDetectCollisions(false);
    if (def.parent != Bone::Count) {
      auto* joint = t->GetObject()->AddComponent<CharacterJoint>();
      // The parent's Rigidbody must already exist, so kBodies has to list parents before children.
      joint->SetConnectedBody(bones[static_cast<size_t>(def.parent)]->GetObject()->GetComponent<Rigidbody>());
      joint->SetAxis(def.twistAxis);
      joint->SetSwingAxis(def.swingAxis);
      joint->SetTwistLimits(def.lowTwist, def.highTwist);
      joint->SetSwingLimits(def.swing1, def.swing2);
    }
    Part part;
    part.bone = def.bone;
    part.body = rb;
    part.transform = t;
    ragdoll->parts_.push_back(part);
  }
  for (int i = 0; i < kBoneCount; ++i) {
    // PartOf searches parts_, so this must follow the loop that fills it.
    ragdoll->carrier_[static_cast<size_t>(i)] = ragdoll->PartOf(CarrierOf(static_cast<Bone>(i)));
  }
  for (int i = 0; i < kBoneCount; ++i) {
    ragdoll->bones_[static_cast<size_t>(i)] = bones[static_cast<size_t>(i)];
    // The pose at this moment becomes the rest pose for the joints, so build the ragdoll before
    // anything poses the skeleton.
    ragdoll->restLocal_[static_cast<size_t>(i)] = {bones[static_cast<size_t>(i)]->LocalPosition(),
                                                   bones[static_cast<size_t>(i)]->LocalRotation()};
  }
  ragdoll->animator_ = figure.GetComponent<Animator>();
  // Only noted here; Start switches the simulation on after the joints are settled.
  ragdoll->startSimulated_ = settings.simulated;
  return ragdoll;
}

int Ragdoll::PartOf(Bone bone) const {
  for (size_t i = 0; i < parts_.size(); ++i) {
    if (parts_[i].bone == bone) return static_cast<int>(i);
  }
  return -1;
}

void Ragdoll::Start() {
  if (!PhysicsSystem::Get()) {
    Log::Error("Ragdoll: {} needs a physics system", GetObject()->Name());
    return;
  }
  // Must come before SetSimulated, or the joints would take their frames from whatever pose the
  // figure has then.
  SettleJointsAtRest();
  IgnoreOwnPairs();
  if (startSimulated_) SetSimulated(true);
}

void Ragdoll::SettleJointsAtRest() {
  // A joint fixes its frame where the two bodies stand when it is first built: build them in the rest
  // pose, then give the bones back the pose they had.
  std::array<LocalPose, kBoneCount> now{};
  for (int i = 0; i < kBoneCount; ++i) {
    Transform* t = bones_[static_cast<size_t>(i)].Get();
    if (!t) continue;
    now[static_cast<size_t>(i)] = {t->LocalPosition(), t->LocalRotation()};
    t->SetLocalPosition(restLocal_[static_cast<size_t>(i)].position);
    t->SetLocalRotation(restLocal_[static_cast<size_t>(i)].rotation);
  }
  // The rest pose has to reach physics before the second loop overwrites it.
  Physics::SyncTransforms();
  for (int i = 0; i < kBoneCount; ++i) {
    Transform* t = bones_[static_cast<size_t>(i)].Get();
    if (!t) continue;
    t->SetLocalPosition(now[static_cast<size_t>(i)].position);
    t->SetLocalRotation(now[static_cast<size_t>(i)].rotation);
  }
}

void Ragdoll::IgnoreOwnPairs() {
  std::vector<Collider*> own = Colliders();
  std::vector<int> carriers;
  for (Collider* c : own) {
    // Colliders are grouped by the body they are really attached to; -1 marks one that belongs to
    // none of the parts.
    const Rigidbody* rb = c->AttachedRigidbody();
    int carrier = -1;
    for (size_t i = 0; i < parts_.size(); ++i) {
      if (parts_[i].body.Get() == rb) carrier = static_cast<int>(i);
    }
    carriers.push_back(carrier);
  }
  for (size_t i = 0; i < own.size(); ++i) {
    for (size_t j = i + 1; j < own.size(); ++j) {
      // Colliders of one body never collide anyway.
      if (carriers[i] != carriers[j] || carriers[i] < 0) Physics::IgnoreCollision(own[i], own[j]);
    }
  }
  // Also ignores colliders on the objects above the ragdoll's own, so its limbs do not push
  // against what carries it.
  for (Object* o = GetObject()->Parent(); o; o = o->Parent()) {
    for (Collider* other : o->GetComponents<Collider>()) {
      for (Collider* c : own) Physics::IgnoreCollision(c, other);
    }
  }
}

void Ragdoll::LateUpdate() {
  if (simulated_) return;
  const float dt = Time::DeltaTime();
  if (dt <= 0) {
    // A paused frame keeps the motion measured before it.
    for (Part& p : parts_) {
      // Must run before sampleDt_ and the poses change below. On further paused frames VelocityOf
      // returns the held value, so it survives a long pause.
      p.heldVelocity = VelocityOf(p);
      p.heldAngularVelocity = AngularVelocityOf(p);
    }
    // A negative sampleDt_ means use the held values, a positive one is the measured interval, and
    // 0 means nothing measured yet, which a pause must not change.
    if (sampleDt_ > 0) sampleDt_ = -1.0f;
  } else {
    // The first sample has no earlier pose to compare with, so it counts as no motion.
    sampleDt_ = sampled_ ? dt : 0.0f;
    sampled_ = true;
  }
  for (Part& p : parts_) {
    const Transform* t = p.transform.Get();
    if (!t) continue;
    // The poses shift on paused frames too, so the first running frame afterwards measures only
    // its own movement.
    p.previousPosition = p.lastPosition;
    p.previousRotation = p.lastRotation;
    p.lastPosition = t->Position();
    p.lastRotation = t->Rotation();
  }
}

Vec3 Ragdoll::VelocityOf(const Part& p) const {
  if (sampleDt_ < 0) return p.heldVelocity;
  // A bone that moved 0.05 m in 0.02 s gives 2.5 m/s.
  return sampleDt_ > 0 ? (p.lastPosition - p.previousPosition) / sampleDt_ : Vec3(0.0f);
}

Vec3 Ragdoll::AngularVelocityOf(const Part& p) const {
  if (sampleDt_ < 0) return p.heldAngularVelocity;
  return sampleDt_ > 0 ? AngularVelocityBetween(p.previousRotation, p.lastRotation, sampleDt_) : Vec3(0.0f);
}

void Ragdoll::SetSimulated(bool simulated) {
  if (simulated == simulated_) return;
  Apply(simulated, nullptr);
}

void Ragdoll::Simulate(const Vec3& velocity) {
  // Goes past the equality check in SetSimulated, so a call on a ragdoll that is already simulated
  // places the bodies again and gives them the new velocity.
  Apply(true, &velocity);
}

void Ragdoll::Apply(bool simulated, const Vec3* velocity) {
  // Must be read before simulated_ is overwritten.
  const bool changed = simulated != simulated_;
  simulated_ = simulated;
  for (Part& p : parts_) {
    Rigidbody* rb = p.body.Get();
    const Transform* t = p.transform.Get();
    if (!rb || !t) continue;
    rb->SetIsKinematic(!simulated);
    rb->SetDetectCollisions(simulated);
    if (!simulated) continue;
    // The body may still stand where the last physics step left it; start it at the bone. Read the pose
    // first: setting the position writes the body's old rotation to the transform.
    const Vec3 position = t->Position();
    const Quat rotation = t->Rotation();
    rb->SetPosition(position);
    rb->SetRotation(rotation);
    // A given velocity goes to all bodies alike, without spin, so the figure flies off as a whole;
    // otherwise each body continues its own measured motion.
    rb->SetVelocity(velocity ? *velocity : VelocityOf(p));
    rb->SetAngularVelocity(velocity ? Vec3(0.0f) : AngularVelocityOf(p));
  }
  if (!simulated) {
    // Measure afresh: the bones jumped while simulated.
    sampled_ = false;
    sampleDt_ = 0.0f;
  }
  if (changed && drivesAnimator) {
    // The animator is off while physics moves the bones, so the two do not both write the pose. A
    // repeated Simulate leaves it alone.
    if (Animator* a = animator_.Get()) a->SetEnabled(!simulated);
  }
}

std::vector<Rigidbody*> Ragdoll::Bodies() const {
  std::vector<Rigidbody*> out;
  for (const Part& p : parts_) {
    // Destroyed bodies are left out, so positions in the list need not match parts_.
    if (Rigidbody* rb = p.body.Get()) out.push_back(rb);
  }
  return out;
}

Rigidbody* Ragdoll::Body(Bone bone) const {
  if (bone == Bone::Count) return nullptr;
  // A bone without its own body gives its carrier's: asking for a hand returns the forearm's body.
  const int i = carrier_[static_cast<size_t>(bone)];
  return i < 0 ? nullptr : parts_[static_cast<size_t>(i)].body.Get();
}

std::vector<Collider*> Ragdoll::Colliders() const {
  std::vector<Collider*> out;
  for (const Ref<Collider>& c : colliders_) {
    if (Collider* live = c.Get()) out.push_back(live);
  }
  return out;
}

Vec3 Ragdoll::MeasuredVelocity(Bone bone) const {
  if (bone == Bone::Count) return Vec3(0.0f);
  const int i = carrier_[static_cast<size_t>(bone)];
  // Not updated while simulated: it then still gives the motion from before the switch.
  return i < 0 ? Vec3(0.0f) : VelocityOf(parts_[static_cast<size_t>(i)]);
}

}  // namespace eng
