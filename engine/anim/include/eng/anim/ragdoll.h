// Ragdoll: a figure's rigid parts as physics bodies joined by character joints, either following the
// animation or simulated.
//
// Built on the humanoid rig: every bone with a part gets a box collider of the part's size; the hips,
// chest, head, upper and lower arms and upper and lower legs get a Rigidbody (the neck, hands and feet
// ride on the chest, forearms and shins), and each body but the hips hangs from its parent's body by
// a CharacterJoint at its bone's origin. The joints take the rest pose as their zero, whatever pose the
// figure is in when the ragdoll starts.
//
// Animated: every body is kinematic with collisions off, so it follows its bone without touching
// anything (queries still see it). Simulated: every body is dynamic with collisions on and starts from
// its bone's current world pose with the velocity that bone had over the last frame (the animation's
// motion plus the figure's own), so switching shows no jump. The figure's Animator, when it has one, is
// disabled while simulated. Parts never collide with each other, nor with the colliders on the
// figure's ancestors (a character's own controller capsule).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "eng/anim/humanoid_rig.h"
#include "eng/core/component.h"
#include "eng/core/handle.h"
#include "eng/core/math.h"

namespace eng {

class Animator;
class Collider;
class Rigidbody;

/// How BuildHumanoid makes the parts.
struct RagdollSettings {
  /// Mass of the whole figure in kilograms (> 0), shared among the bodies by the volume of their parts.
  float totalMass = 50.0f;
  /// Linear and angular drag of each body (>= 0).
  float drag = 0.05f;
  float angularDrag = 0.8f;
  /// Physics layer of the parts (0..31); -1 takes the figure's own layer.
  int layer = -1;
  /// Start simulated.
  bool simulated = false;
};

class Ragdoll final : public Component {
 public:
  Ragdoll();
  std::string TypeName() const override { return "Ragdoll"; }

  /// Adds colliders, bodies and joints to the bones of a figure made by BuildHumanoidSkeleton (or
  /// BuildContestant) and a Ragdoll on `figure` that switches them. Call with the figure in its rest
  /// pose. Returns nullptr (logged) when a bone is missing; nothing is added then. The figure's
  /// Animator, if any, is the one the ragdoll disables while simulated.
  static Ragdoll* BuildHumanoid(Object& figure, const RagdollSettings& settings = {});

  /// True while the bodies are simulated.
  bool Simulated() const { return simulated_; }
  /// Switches between animated and simulated (see the file comment). Switching to the current state
  /// changes nothing.
  void SetSimulated(bool simulated);
  /// Goes simulated with every body moving at `velocity` (units/s, world) and not turning, instead of
  /// the measured motion: for a body thrown by a hit.
  void Simulate(const Vec3& velocity);

  /// The live bodies, hips first, parents before children.
  std::vector<Rigidbody*> Bodies() const;
  /// The body that carries `bone` (the forearm's for a hand); nullptr when destroyed.
  Rigidbody* Body(Bone bone) const;
  Rigidbody* Hips() const { return Body(Bone::Hips); }
  Rigidbody* Head() const { return Body(Bone::Head); }
  /// The colliders of every part.
  std::vector<Collider*> Colliders() const;
  /// The Animator switched off while simulated (nullptr for none).
  Animator* GetAnimator() const { return animator_.Get(); }
  void SetAnimator(Animator* animator) { animator_ = animator; }
  /// Whether SetSimulated switches the Animator (default true). Callers that manage it themselves clear it.
  bool drivesAnimator = true;

  /// Velocity of a bone's body over the last animated frame, units/s (what it gets on switching).
  Vec3 MeasuredVelocity(Bone bone) const;

 protected:
  /// Makes the joints take the rest pose as their zero and filters the part pairs.
  void Start() override;
  /// Samples the bones' poses while animated, after every update has moved them.
  void LateUpdate() override;

 private:
  struct Part {
    Bone bone = Bone::Count;
    Ref<Rigidbody> body;
    Ref<Transform> transform;
    // The last two sampled poses; the velocities come from them only when asked for.
    Vec3 lastPosition{0.0f};
    Quat lastRotation{1, 0, 0, 0};
    Vec3 previousPosition{0.0f};
    Quat previousRotation{1, 0, 0, 0};
    // Held over paused frames.
    Vec3 heldVelocity{0.0f};
    Vec3 heldAngularVelocity{0.0f};
  };
  Vec3 VelocityOf(const Part& p) const;
  Vec3 AngularVelocityOf(const Part& p) const;
  void Apply(bool simulated, const Vec3* velocity);
  void SettleJointsAtRest();
  void IgnoreOwnPairs();
  int PartOf(Bone bone) const;

  struct LocalPose {
    Vec3 position{0.0f};
    Quat rotation{1, 0, 0, 0};
  };

  std::vector<Part> parts_;
  std::array<int, kBoneCount> carrier_{};  // part index carrying each bone, -1 for none
  std::array<Ref<Transform>, kBoneCount> bones_{};
  std::array<LocalPose, kBoneCount> restLocal_{};
  std::vector<Ref<Collider>> colliders_;
  Ref<Animator> animator_;
  bool simulated_ = false;
  bool startSimulated_ = false;
  bool sampled_ = false;
  /// Seconds between the two sampled poses; 0 before a second sample, negative while the held
  /// velocities apply (the last frame was paused).
  float sampleDt_ = 0.0f;
};

}  // namespace eng
