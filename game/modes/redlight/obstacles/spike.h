// Spike: the hurting part of a spike plate — what its raised spikes touch is hit once per strike.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_set>

#include "eng/core/component.h"
#include "eng/physics/physics_listener.h"

namespace game {

/// On the spikes' trigger collider. A root that takes damage is hit along the line from the spikes;
/// anything else with a body gets an impulse. Each root (or body) at most once until Reset.
class Spike : public eng::Behaviour, public eng::PhysicsListener {
 public:
  Spike() { SetCallbacks(0); }
  std::string TypeName() const override { return "Spike"; }

  /// Size of a hit (the push along the line from the spikes to what they touch).
  float force = 10.0f;

  /// A new strike: everything may be hit again.
  void Reset();
  /// Roots and bodies hit in the current strike.
  int HitCount() const { return static_cast<int>(hits_.size()); }

  void OnTriggerEnter(eng::Collider* other) override;
  /// Something already standing in the spikes' way when they rise counts as touched too.
  void OnTriggerStay(eng::Collider* other) override;

 private:
  void Strike(eng::Collider* other);

  std::unordered_set<uint64_t> hits_;
};

}  // namespace game
