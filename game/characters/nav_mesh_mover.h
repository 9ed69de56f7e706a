// NavMeshMover: drives a bot along the walkable mesh with a path-finding agent.
#pragma once

#include <string>

#include "characters/mover.h"

namespace eng {
class NavMeshAgent;
}

namespace game {

/// `rotationSpeed` is the agent's angular speed in degrees per second.
class NavMeshMover : public Mover {
 public:
  std::string TypeName() const override { return "NavMeshMover"; }

  void SetSpeed(float value) override;
  /// Stores the flag, stops or resumes the agent (stopped when false) and sets "Run" to the flag.
  void SetCanMove(bool value) override;
  /// Arrived: no path request in flight, within the agent's stopping distance, and either without a
  /// path or standing still.
  bool IsReachedDestination() const;
  /// Sends the agent towards `point` (world).
  void SetDestination(const eng::Vec3& point);
  eng::NavMeshAgent* Agent() const;

 protected:
  /// Finds the agent, turns its avoidance off, gives it the speeds and stops it when it may not move.
  void Awake() override;

 private:
  eng::Ref<eng::NavMeshAgent> agent_;
};

}  // namespace game
