// NavMeshMover: the agent follows the mover's speed and can-move flag.
#include "characters/nav_mesh_mover.h"

#include "eng/core/object.h"
#include "eng/nav/nav_mesh_agent.h"

namespace game {

// Mirrors the mover's speed and movement flag into a path-finding agent, at creation and on every
// setter call, and does without the agent when there is none.
eng::NavMeshAgent* NavMeshMover::Agent() const {
  return agent_.Get();
}

void NavMeshMover::Awake() {
  Mover::Awake();
  agent_ = GetObject()->GetComponent<eng::NavMeshAgent>();
  if (eng::NavMeshAgent* a = agent_.Get()) {
    a->SetAvoidance(eng::NavAvoidance::None);
    a->SetSpeed(Speed());
    a->SetAngularSpeed(rotationSpeed);
    a->SetIsStopped(!CanMove());
  }
}

void NavMeshMover::SetSpeed(float value) {
  Mover::SetSpeed(value);
  if (eng::NavMeshAgent* a = agent_.Get()) a->SetSpeed(value);
}

void NavMeshMover::SetCanMove(bool value) {
  Mover::SetCanMove(value);
  if (eng::NavMeshAgent* a = agent_.Get()) a->SetIsStopped(!value);
  // The base call only clears the run flag, so it is set here when movement resumes.
  UpdateMovingAnimation(value);
}

bool NavMeshMover::IsReachedDestination() const {
  const eng::NavMeshAgent* a = agent_.Get();
  // Without an agent the mover counts as arrived.
  if (!a) return true;
  // While a path is pending, the remaining distance does not yet describe the new destination.
  if (a->PathPending() || a->RemainingDistance() > a->StoppingDistance()) return false;
  return !a->HasPath() || a->Velocity() == eng::Vec3(0.0f);
}

void NavMeshMover::SetDestination(const eng::Vec3& point) {
  if (eng::NavMeshAgent* a = agent_.Get()) a->SetDestination(point);
}

}  // namespace game
