// NavMeshAgent: a component that walks its object over the walkable mesh towards a destination.
//
// Agents are simulated together by NavMeshSystem in Phase::Update (after the components' Update): they
// follow their path, brake to stop at the stopping distance, push each other apart like the
// characters they move, optionally steer around each other, and then write their object's position
// (feet on the surface) and turn it towards the velocity at the angular speed.
//
// Path requests are answered by the system on a later frame: PathPending() is true until then.
#pragma once

#include <string>

#include "eng/core/component.h"
#include "eng/core/math.h"

namespace eng {

class NavMeshSystem;

/// How hard an agent steers around other agents. None switches avoidance off: the agent walks its
/// path straight and is only pushed apart from agents it overlaps.
enum class NavAvoidance { None, Low, Medium, Good, High };

class NavMeshAgent final : public Component {
 public:
  NavMeshAgent();
  std::string TypeName() const override { return "NavMeshAgent"; }

  // [SECTION] Movement
  /// Asks for a path to the walkable point nearest `target` (searched within 5 m). Returns false and
  /// logs, keeping the current path, when no walkable point is that close.
  bool SetDestination(const Vec3& target);
  /// Where the path ends: the requested point, or the nearest reachable point when the target
  /// cannot be reached. The agent's own position when it has no destination.
  Vec3 Destination() const;
  /// Drops the path; the agent brakes to a stand.
  void ResetPath();
  /// Moves the agent (and its object) at once to the walkable point nearest `position` (within 5 m),
  /// keeping its destination. Returns false and logs when there is none.
  bool Warp(const Vec3& position);

  // [SECTION] State
  /// True from SetDestination until the system has answered the request.
  bool PathPending() const;
  /// True while the agent has a path to follow (also after arriving, until ResetPath).
  bool HasPath() const;
  /// True when the current path ends short of the requested point.
  bool PathIsPartial() const;
  /// Metres left along the path; 0 without a path, the straight-line distance while pending.
  /// Under 1 cm reads as 0.
  float RemainingDistance() const;
  /// Current velocity, metres per second (zero once braked to a stand).
  Vec3 Velocity() const;
  /// True when the agent stands on a walkable mesh and is simulated.
  bool IsOnNavMesh() const;

  // [SECTION] Settings
  /// Maximum speed, m/s, >= 0.
  float Speed() const { return speed_; }
  void SetSpeed(float metresPerSecond);
  /// Turning rate towards the velocity, degrees per second, >= 0.
  float AngularSpeed() const { return angularSpeed_; }
  void SetAngularSpeed(float degreesPerSecond);
  /// Maximum change of velocity, m/s², >= 0.
  float Acceleration() const { return acceleration_; }
  void SetAcceleration(float metresPerSecondSquared);
  /// The agent counts as arrived (and brakes to stop) this far from the end of its path, metres, >= 0.
  float StoppingDistance() const { return stoppingDistance_; }
  void SetStoppingDistance(float metres);
  /// A stopped agent keeps its path but brakes to a stand until resumed.
  bool IsStopped() const { return stopped_; }
  void SetIsStopped(bool stopped);
  NavAvoidance Avoidance() const { return avoidance_; }
  void SetAvoidance(NavAvoidance quality);
  /// Body radius for separation and avoidance, metres, > 0 (the walkable mesh keeps its own margin).
  float Radius() const { return radius_; }
  void SetRadius(float metres);
  float Height() const { return height_; }
  void SetHeight(float metres);
  /// Height of the object's origin above the surface, metres.
  float BaseOffset() const { return baseOffset_; }
  void SetBaseOffset(float metres) { baseOffset_ = metres; }
  /// When false the agent simulates but leaves the object's position (or rotation) alone.
  bool UpdatePosition() const { return updatePosition_; }
  void SetUpdatePosition(bool on) { updatePosition_ = on; }
  bool UpdateRotation() const { return updateRotation_; }
  void SetUpdateRotation(bool on) { updateRotation_ = on; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavMeshSystem;
  /// Clamps a setting, logging the bad value.
  float Checked(const char* what, float value, float min);

  NavMeshSystem* system_ = nullptr;
  int slot_ = -1;  // index in the system's crowd, -1 when not simulated
  bool paramsDirty_ = true;
  bool wantsPath_ = false;  // a destination was requested and not reset
  Vec3 requested_{0.0f};    // requested destination (before snapping to the mesh)
  Vec3 lastWritten_{0.0f};  // object position the system wrote last; a different one means a move
  bool wroteOnce_ = false;
  bool warnedOffMesh_ = false;

  float speed_ = 3.5f;
  float angularSpeed_ = 120.0f;
  float acceleration_ = 8.0f;
  float stoppingDistance_ = 0.0f;
  bool stopped_ = false;
  NavAvoidance avoidance_ = NavAvoidance::Good;
  float radius_ = 0.5f;
  float height_ = 2.0f;
  float baseOffset_ = 0.0f;
  bool updatePosition_ = true;
  bool updateRotation_ = true;
};

}  // namespace eng
