// The crowd behind NavMeshSystem: Detour crowd slots for the agents simulated on the current mesh.
#pragma once

#include <DetourCrowd.h>

#include <memory>
#include <vector>

#include "eng/nav/nav_mesh_agent.h"
#include "eng/nav/nav_mesh_system.h"
#include "nav_mesh_impl.h"

namespace eng {

struct NavMeshSystem::Crowd {
  /// Per-slot bookkeeping next to the Detour agent.
  struct Slot {
    NavMeshAgent* agent = nullptr;
    dtPolyRef targetRef = 0;
    Vec3 target{0.0f};        // requested destination snapped to the mesh
    bool arrived = false;     // braked at the stopping distance
    unsigned char flags = 0;  // steering flags the agent's settings ask for
    int64_t remainingFrame = -1;
    float remaining = 0;  // exact path length, valid for remainingFrame
  };

  Crowd(std::shared_ptr<NavMeshData> mesh, int maxAgents);
  ~Crowd();
  Crowd(const Crowd&) = delete;
  Crowd& operator=(const Crowd&) = delete;

  bool Ok() const { return crowd != nullptr; }
  int Capacity() const { return capacity; }
  /// Places the agent on the mesh near `position` (within 5 m); -1 when off the mesh or full.
  int Add(NavMeshAgent& agent, const Vec3& position);
  void Remove(int slot);
  /// Hands the agent's settings to Detour (speed is set per frame by the braking step).
  void WriteParams(int slot, const NavMeshAgent& agent);
  /// Requests a path to the walkable point nearest `target`; false when there is none.
  bool Request(int slot, const Vec3& target);
  void ResetTarget(int slot);
  /// Detour's view of the slot.
  const dtCrowdAgent& View(int slot) const { return *crowd->getAgent(slot); }
  Slot& At(int slot) { return slots[static_cast<size_t>(slot)]; }

  /// Distance along the cached corners to the last of them, and whether that one is the path end.
  float CornerDistance(int slot, bool& endKnown) const;
  /// Exact metres left along the path (recomputed at most once per frame).
  float Remaining(int slot);
  /// Brakes towards the stopping distance; sets the speed and steering Detour uses this frame.
  void Brake(int slot);
  void Update(float dt) { crowd->update(dt, nullptr); }

  std::shared_ptr<NavMeshData> mesh;
  dtCrowd* crowd = nullptr;
  int capacity = 0;
  std::vector<Slot> slots;
};

}  // namespace eng
