// PhysicsListener: the hooks through which a component hears contacts, triggers and controller hits.
//
// Derive a component from it as well (class Crate : public eng::Behaviour, public eng::PhysicsListener)
// and override what it needs. Collision and trigger events go to the enabled listeners on the
// collider's object and on its body's object, after each fixed step (in the FixedUpdate phase), in
// contact order. An exit is also delivered at once when a touching collider is disabled, deactivated
// or destroyed (its object is still readable then). Listeners may destroy, disable or create objects
// freely while an event is delivered.
#pragma once

namespace eng {

class Collider;
struct Collision;
struct ControllerColliderHit;

class PhysicsListener {
 public:
  /// A solid contact began, goes on, or ended (at least one side is a dynamic body).
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionStay(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}
  /// An overlap with a trigger began, goes on, or ended; `other` is the collider on the other side.
  virtual void OnTriggerEnter(Collider* /*other*/) {}
  virtual void OnTriggerStay(Collider* /*other*/) {}
  virtual void OnTriggerExit(Collider* /*other*/) {}
  /// A CharacterController on this object touched a collider during Move (once per collider per move).
  virtual void OnControllerColliderHit(const ControllerColliderHit& /*hit*/) {}

 protected:
  PhysicsListener() = default;
  PhysicsListener(const PhysicsListener&) = default;
  PhysicsListener& operator=(const PhysicsListener&) = default;
  ~PhysicsListener() = default;
};

}  // namespace eng
