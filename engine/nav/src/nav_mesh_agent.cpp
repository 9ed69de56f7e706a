// NavMeshAgent: settings, destination requests and the state read back from the crowd.
#include "eng/nav/nav_mesh_agent.h"

#include <algorithm>

#include "eng/core/log.h"
#include "eng/core/object.h"
#include "eng/core/world.h"
#include "nav_crowd.h"

namespace eng {
namespace {
// Keeps an agent's settings and its wish for a path, and answers questions about its state from
// its crowd slot. OnEnable registers the agent; SetDestination has the system place it in the
// crowd and then requests a path there. A negative slot_ means the agent is not simulated, and the
// getters test it before they reach into the crowd. Some setters raise paramsDirty_ because Detour
// holds a copy of those values, while the crowd's braking reads the stopping distance and the
// stopped flag straight from the agent.
bool Pending(const dtCrowdAgent& ag) {
  return ag.targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
         ag.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         ag.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}
}  // namespace

NavMeshAgent::NavMeshAgent() {
  SetCallbacks(0);
}

void NavMeshAgent::OnEnable() {
  system_ = NavMeshSystem::Get();
  if (!system_) {
    Log::Error("NavMeshAgent: no NavMeshSystem installed ({})", GetObject()->Name());
    return;
  }
  system_->Register(this);
}

void NavMeshAgent::OnDisable() {
  if (system_) system_->Unregister(this);
  // Cleared after unregistering; SetDestination and Warp test it and return false while the agent
  // is disabled.
  system_ = nullptr;
}

float NavMeshAgent::Checked(const char* what, float value, float min) {
  // NaN fails this comparison as well and is replaced by the minimum.
  if (value >= min) return value;
  Log::Warning("NavMeshAgent.{}: {} is below {} ({}); using {}", what, value, min, GetObject()->Name(), min);
  return min;
}

void NavMeshAgent::SetSpeed(float v) {
  speed_ = Checked("Speed", v, 0.0f);
  paramsDirty_ = true;
}
void NavMeshAgent::SetAngularSpeed(float v) {
  angularSpeed_ = Checked("AngularSpeed", v, 0.0f);
}
void NavMeshAgent::SetAcceleration(float v) {
  acceleration_ = Checked("Acceleration", v, 0.0f);
  paramsDirty_ = true;
}
void NavMeshAgent::SetStoppingDistance(float v) {
  stoppingDistance_ = Checked("StoppingDistance", v, 0.0f);
}
void NavMeshAgent::SetIsStopped(bool stopped) {
  stopped_ = stopped;
}
void NavMeshAgent::SetAvoidance(NavAvoidance quality) {
  avoidance_ = quality;
  paramsDirty_ = true;
}
void NavMeshAgent::SetRadius(float v) {
  // The minimum stays above zero because the crowd's braking divides by twice the radius.
  radius_ = Checked("Radius", v, 0.01f);
  paramsDirty_ = true;
}
void NavMeshAgent::SetHeight(float v) {
  height_ = Checked("Height", v, 0.01f);
  paramsDirty_ = true;
}

bool NavMeshAgent::SetDestination(const Vec3& target) {
  if (!system_ || !system_->Place(this)) {
    Log::Warning("NavMeshAgent.SetDestination: {} is not on a walkable mesh", GetObject()->Name());
    return false;
  }
  if (!system_->crowd_->Request(slot_, target)) {
    Log::Warning("NavMeshAgent.SetDestination: no walkable point near ({}, {}, {}) for {}", target.x,
                 target.y, target.z, GetObject()->Name());
    return false;
  }
  // Stored after the crowd has accepted the request, so a failed call leaves the earlier wish as
  // it was. This is the caller's own point; the slot holds the snapped one.
  wantsPath_ = true;
  requested_ = target;
  return true;
}

void NavMeshAgent::ResetPath() {
  wantsPath_ = false;
  if (slot_ >= 0) system_->crowd_->ResetTarget(slot_);
}

bool NavMeshAgent::Warp(const Vec3& position) {
  if (!system_ || !system_->Warp(this, position)) {
    Log::Warning("NavMeshAgent.Warp: no walkable point near ({}, {}, {}) for {}", position.x, position.y,
                 position.z, GetObject()->Name());
    return false;
  }
  return true;
}

Vec3 NavMeshAgent::Destination() const {
  if (slot_ < 0) return GetTransform()->Position();
  auto& crowd = *system_->crowd_;
  const dtCrowdAgent& ag = crowd.View(slot_);
  // A finished path reports its own end, which lies short of the requested point when the path is
  // partial.
  if (ag.targetState == DT_CROWDAGENT_TARGET_VALID) return FromDt(ag.corridor.getTarget());
  if (Pending(ag)) return crowd.At(slot_).target;
  return GetTransform()->Position();
}

bool NavMeshAgent::PathPending() const {
  return slot_ >= 0 && Pending(system_->crowd_->View(slot_));
}

bool NavMeshAgent::HasPath() const {
  return slot_ >= 0 && system_->crowd_->View(slot_).targetState == DT_CROWDAGENT_TARGET_VALID;
}

bool NavMeshAgent::PathIsPartial() const {
  if (!HasPath()) return false;
  auto& crowd = *system_->crowd_;
  // The path is partial when its last polygon is not the one the request was snapped to.
  return crowd.View(slot_).corridor.getLastPoly() != crowd.At(slot_).targetRef;
}

float NavMeshAgent::RemainingDistance() const {
  if (slot_ < 0) return 0;
  auto& crowd = *system_->crowd_;
  const dtCrowdAgent& ag = crowd.View(slot_);
  float d = 0;
  if (Pending(ag)) {
    // No path exists yet, so the straight line to the snapped target stands in for its length.
    d = Distance(FromDt(ag.npos), crowd.At(slot_).target);
  } else if (ag.targetState == DT_CROWDAGENT_TARGET_VALID) {
    bool endKnown = false;
    d = crowd.CornerDistance(slot_, endKnown);
    // The cached corners cover just the near part of a long path; the full corridor has to be
    // measured then.
    if (!endKnown) d = crowd.Remaining(slot_);
    // Once braked at the stopping distance the agent reads as there until pushed clearly away.
    if (crowd.At(slot_).arrived) d = std::min(d, stoppingDistance_);
  }
  return d < kNavZeroDistance ? 0.0f : d;
}

Vec3 NavMeshAgent::Velocity() const {
  return slot_ >= 0 ? FromDt(system_->crowd_->View(slot_).vel) : Vec3{0.0f};
}

bool NavMeshAgent::IsOnNavMesh() const {
  return slot_ >= 0;
}

}  // namespace eng
