// Component: behaviour attached to an Object, with the lifecycle hooks the frame loop calls.
//
// Lifecycle, in order: Awake (once, when the object is first active in the hierarchy after creation
// or loading), OnEnable (each time it becomes enabled and active), Start (once, before its first
// Update or FixedUpdate), then per frame Update, per fixed step FixedUpdate, after all updates
// LateUpdate; OnDisable (each time it stops being enabled and active); OnDestroy (once, before it is
// freed, only if Awake ran).
#pragma once

#include <cstdint>
#include <string>

#include "eng/core/handle.h"

namespace eng {

class Object;
class Transform;
class World;

class Component : public Entity {
 public:
  ~Component() override;

  Object* GetObject() const { return object_; }
  Object* gameObject() const { return object_; }
  Transform* GetTransform() const;
  Transform* transform() const { return GetTransform(); }

  bool Enabled() const { return enabled_; }
  /// Enabling runs OnEnable (and Awake/Start as due) when the object is active; disabling runs
  /// OnDisable and stops the routines this component started.
  void SetEnabled(bool enabled);
  /// Enabled, awake, and its object active in the hierarchy.
  bool IsActiveAndEnabled() const { return live_; }
  bool Started() const { return started_; }
  bool Awoken() const { return awoken_; }
  /// True from the moment Destroy was carried out (OnDisable/OnDestroy running) until freed.
  bool IsBeingDestroyed() const { return destroying_; }

  /// Readable type name for diagnostics.
  virtual std::string TypeName() const { return "Component"; }

  /// Which per-frame hooks the world calls; engine components that need none clear them so the
  /// dispatch lists stay short.
  enum Callback : uint8_t { kUpdate = 1, kFixedUpdate = 2, kLateUpdate = 4, kAllCallbacks = 7 };

 protected:
  Component() = default;
  /// Set in the constructor only.
  void SetCallbacks(uint8_t mask) { callbacks_ = mask; }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  /// The object's layer changed (physics re-files its colliders).
  virtual void OnLayerChanged() {}

 private:
  friend class Object;
  friend class World;
  friend class Transform;

  Object* object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;
  bool destroying_ = false;
  bool startQueued_ = false;
  uint8_t callbacks_ = kAllCallbacks;
  int listIndex_[3] = {-1, -1, -1};
};

/// Base for game behaviours (same contract as Component; the name reads better in game code).
class Behaviour : public Component {
 public:
  std::string TypeName() const override { return "Behaviour"; }
};

}  // namespace eng
