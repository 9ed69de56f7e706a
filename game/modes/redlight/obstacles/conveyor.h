// Conveyor: a belt that carries what stands on it — contestants through their own movement, loose bodies
// by moving them — with its belt texture scrolling.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "eng/core/component.h"
#include "eng/core/handle.h"
#include "eng/core/math.h"
#include "eng/physics/physics_listener.h"

namespace eng {
class Collider;
class RenderComponent;
class Rigidbody;
}  // namespace eng

namespace game {

class IMovable;

/// On the belt's trigger volume; carries along the object's forward (+Z). A scene root with an
/// IMovable (a contestant) is one rider however many of its colliders are on the belt, and stays one
/// until the last has left; while it can move it is given `speed` as extra velocity every frame,
/// otherwise (lying down) it is shifted by position. Other bodies are moved `force` units/s.
///
/// A collider only switched off on the belt (a contestant's controller while it lies there) still
/// counts as on it; once the rider is carried off the belt that way it is let go.
class Conveyor : public eng::Behaviour, public eng::PhysicsListener {
 public:
  /// The belt's material slot whose texture scrolls.
  static constexpr int kBeltSlot = 2;

  Conveyor() { SetCallbacks(kUpdate | kFixedUpdate); }
  std::string TypeName() const override { return "Conveyor"; }

  // [SECTION] Authored
  /// Texture lengths per second the belt scrolls.
  float textureSpeed = 0.5f;
  /// Extra velocity given to riders, units/s.
  float speed = 3.0f;
  /// Speed loose bodies are moved at, units/s.
  float force = 3.0f;
  /// The renderer whose third material is the belt (it needs three or more slots).
  eng::Ref<eng::RenderComponent> renderer;

  // [SECTION] State
  /// Riders on the belt, and how many of a rider's colliders are on it (0 when not riding).
  int RiderCount() const { return static_cast<int>(movables.size()); }
  int ColliderCount(const eng::Object* root) const;
  int BodyCount() const { return static_cast<int>(rigidbodies.size()); }

  void OnTriggerEnter(eng::Collider* other) override;
  void OnTriggerExit(eng::Collider* other) override;

 protected:
  void Awake() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  struct Rider {
    eng::Ref<eng::Object> root;
    eng::Ref<eng::Component> movableComponent;
    IMovable* movable = nullptr;
    /// The rider's colliders on the belt (the count of them is what keeps it riding).
    std::unordered_map<uint64_t, eng::Ref<eng::Collider>> colliders;
  };
  void LetGoOfStrandedRiders();

  eng::Ref<eng::Collider> volume_;
  eng::Vec2 textureOffset_{0.0f};
  std::unordered_map<uint64_t, Rider> movables;
  std::unordered_map<uint64_t, eng::Ref<eng::Rigidbody>> rigidbodies;
};

}  // namespace game
