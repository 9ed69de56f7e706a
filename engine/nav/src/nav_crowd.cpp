// Crowd slots: placement, path requests, braking at the stopping distance and the remaining path length.
#include "nav_crowd.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cmath>

#include "eng/core/time.h"

namespace eng {
namespace {

constexpr float kMaxAgentRadius = 1.0f;
constexpr int kMaxStraightCorners = 256;
// An arrived agent walks back once pushed this far off its stopping point.
constexpr float kResumeSlack = 0.1f;
// Braking uses this share of the acceleration so the one-frame lag of the steering never overshoots.
constexpr float kBrakeShare = 0.8f;
// Detour slows an agent within two radii of its path end; speeds are divided by that factor (floored)
// so our braking curve is what the agent really follows.
constexpr float kMinSlowdown = 0.05f;
// Within this many metres of where it should stop an agent walks straight in: steering around the
// mesh edges would otherwise keep it from ever reaching an end beside a wall.
constexpr float kFinalApproach = 1.0f;

unsigned char AvoidanceIndex(NavAvoidance a) {
  switch (a) {
    case NavAvoidance::Low:
      return 0;
    case NavAvoidance::Medium:
      return 1;
    case NavAvoidance::Good:
      return 2;
    case NavAvoidance::High:
      return 3;
    case NavAvoidance::None:
      break;
  }
  return 0;
}

}  // namespace

NavMeshSystem::Crowd::Crowd(std::shared_ptr<NavMeshData> meshData, int maxAgents)
    : mesh(std::move(meshData)), capacity(maxAgents) {
  crowd = dtAllocCrowd();
  if (!crowd) return;
  if (!crowd->init(maxAgents, kMaxAgentRadius, mesh->Internal().mesh)) {
    dtFreeCrowd(crowd);
    crowd = nullptr;
    return;
  }
  slots.resize(static_cast<size_t>(maxAgents));
  // Sampling patterns from coarse to fine: divisions, rings, refinement depth.
  static const unsigned char kPatterns[4][3] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
  for (int i = 0; i < 4; ++i) {
    dtObstacleAvoidanceParams p = *crowd->getObstacleAvoidanceParams(0);
    p.velBias = 0.5f;
    p.adaptiveDivs = kPatterns[i][0];
    p.adaptiveRings = kPatterns[i][1];
    p.adaptiveDepth = kPatterns[i][2];
    crowd->setObstacleAvoidanceParams(i, &p);
  }
  *crowd->getEditableFilter(0) = mesh->Internal().filter;
}

NavMeshSystem::Crowd::~Crowd() {
  dtFreeCrowd(crowd);
}

int NavMeshSystem::Crowd::Add(NavMeshAgent& agent, const Vec3& position) {
  const auto p = mesh->Internal().Nearest(position, kNavSnapDistance);
  if (!p) return -1;
  dtCrowdAgentParams params{};
  params.radius = agent.Radius();
  params.height = agent.Height();
  const int slot = crowd->addAgent(ToDt(p->position), &params);
  if (slot < 0) return -1;
  slots[static_cast<size_t>(slot)] = Slot{};
  slots[static_cast<size_t>(slot)].agent = &agent;
  WriteParams(slot, agent);
  return slot;
}

void NavMeshSystem::Crowd::Remove(int slot) {
  crowd->removeAgent(slot);
  slots[static_cast<size_t>(slot)] = Slot{};
}

void NavMeshSystem::Crowd::WriteParams(int slot, const NavMeshAgent& agent) {
  dtCrowdAgentParams p = View(slot).params;
  p.radius = agent.Radius();
  p.height = agent.Height();
  p.maxAcceleration = agent.Acceleration();
  p.maxSpeed = agent.Speed();
  p.collisionQueryRange = agent.Radius() * 8.0f;
  p.pathOptimizationRange = agent.Radius() * 30.0f;
  p.separationWeight = 2.0f;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
  if (agent.Avoidance() != NavAvoidance::None)
    p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  p.obstacleAvoidanceType = AvoidanceIndex(agent.Avoidance());
  p.queryFilterType = 0;
  crowd->updateAgentParameters(slot, &p);
  At(slot).flags = p.updateFlags;
}

bool NavMeshSystem::Crowd::Request(int slot, const Vec3& target) {
  const auto p = mesh->Internal().Nearest(target, kNavSnapDistance);
  if (!p || !crowd->requestMoveTarget(slot, p->ref, ToDt(p->position))) return false;
  Slot& s = At(slot);
  s.targetRef = p->ref;
  s.target = p->position;
  s.arrived = false;
  s.remainingFrame = -1;
  return true;
}

void NavMeshSystem::Crowd::ResetTarget(int slot) {
  crowd->resetMoveTarget(slot);
  At(slot).targetRef = 0;
  At(slot).arrived = false;
}

float NavMeshSystem::Crowd::CornerDistance(int slot, bool& endKnown) const {
  const dtCrowdAgent& ag = View(slot);
  // The corridor drops corners closer than a centimetre: no corners left means the end is here.
  endKnown = ag.ncorners == 0 || (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END) != 0;
  float d = 0;
  const float* from = ag.npos;
  for (int i = 0; i < ag.ncorners; ++i) {
    d += dtVdist(from, &ag.cornerVerts[i * 3]);
    from = &ag.cornerVerts[i * 3];
  }
  return d;
}

float NavMeshSystem::Crowd::Remaining(int slot) {
  Slot& s = At(slot);
  const int64_t frame = Time::FrameCount();
  if (s.remainingFrame == frame) return s.remaining;
  const dtCrowdAgent& ag = View(slot);
  static thread_local std::vector<float> corners(static_cast<size_t>(kMaxStraightCorners) * 3);
  int count = 0;
  float total = 0;
  if (ag.corridor.getPathCount() > 0 &&
      dtStatusSucceed(mesh->Internal().query->findStraightPath(
          ag.npos, ag.corridor.getTarget(), ag.corridor.getPath(), ag.corridor.getPathCount(), corners.data(),
          nullptr, nullptr, &count, kMaxStraightCorners))) {
    const float* from = ag.npos;
    for (int i = 0; i < count; ++i) {
      total += dtVdist(from, &corners[static_cast<size_t>(i) * 3]);
      from = &corners[static_cast<size_t>(i) * 3];
    }
  }
  s.remaining = total;
  s.remainingFrame = frame;
  return total;
}

void NavMeshSystem::Crowd::Brake(int slot) {
  const dtCrowdAgent& ag = View(slot);
  Slot& s = At(slot);
  const NavMeshAgent& agent = *s.agent;
  float speed = agent.Speed();
  unsigned char flags = s.flags;
  if (agent.IsStopped()) {
    speed = 0;
  } else if (ag.targetState == DT_CROWDAGENT_TARGET_VALID) {
    bool endKnown = false;
    const float d = CornerDistance(slot, endKnown);
    const float stop = std::max(agent.StoppingDistance(), kNavZeroDistance);
    if (!endKnown) {
      s.arrived = false;
    } else if (d <= stop || (s.arrived && d <= stop + kResumeSlack)) {
      s.arrived = true;
      speed = 0;
    } else {
      s.arrived = false;
      if (agent.Acceleration() > 0) {
        speed = std::min(speed, std::sqrt(2.0f * kBrakeShare * agent.Acceleration() * (d - stop)));
      }
      const float* end = ag.ncorners > 0 ? &ag.cornerVerts[(ag.ncorners - 1) * 3] : ag.npos;
      const float slowdown = std::min(1.0f, dtVdist2D(ag.npos, end) / (2.0f * ag.params.radius));
      speed /= std::max(slowdown, kMinSlowdown);
    }
    if (endKnown && d <= stop + kFinalApproach)
      flags &= static_cast<unsigned char>(~DT_CROWD_OBSTACLE_AVOIDANCE);
  }
  if (speed != ag.params.maxSpeed || flags != ag.params.updateFlags) {
    dtCrowdAgentParams p = ag.params;
    p.maxSpeed = speed;
    p.updateFlags = flags;
    crowd->updateAgentParameters(slot, &p);
  }
}

}  // namespace eng
