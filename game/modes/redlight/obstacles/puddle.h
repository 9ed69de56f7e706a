// Puddle: a slippery pool on the red-light field; a contestant running into it falls.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "eng/core/component.h"
#include "eng/core/handle.h"
#include "eng/physics/physics_listener.h"

namespace eng {
class Collider;
}

namespace game {

/// On the pool's trigger volume; it takes a random whole-degree yaw on creation. Each crossing makes a
/// contestant slip once: a collider is remembered from the moment it enters until it leaves, and
/// anything that is not a contestant is remembered and otherwise ignored. A contestant whose
/// controller is switched off while it lies in the pool is still inside: getting up there does not
/// make it slip again (it is forgotten once its controller is back on outside the pool).
class Puddle : public eng::Behaviour, public eng::PhysicsListener {
 public:
  Puddle() { SetCallbacks(kUpdate); }
  std::string TypeName() const override { return "Puddle"; }

  /// Colliders inside now.
  int PassedCount() const { return static_cast<int>(passedColliders.size()); }
  bool IsInside(const eng::Collider* collider) const;

  void OnTriggerEnter(eng::Collider* other) override;
  void OnTriggerExit(eng::Collider* other) override;

 protected:
  void Awake() override;
  void Update() override;

 private:
  struct Passed {
    eng::Ref<eng::Collider> collider;
    /// Switched off inside: waiting to come back on inside (a new entry) or to be seen elsewhere.
    bool held = false;
  };
  std::unordered_map<uint64_t, Passed> passedColliders;
  eng::Ref<eng::Collider> volume_;
};

}  // namespace game
