// IPoolable: the hooks a component gets when its pooled instance is taken out or put back.
#pragma once

namespace eng {

/// Implement on a component (next to eng::Component or eng::Behaviour) to reset it for each use of
/// a pooled instance. Every component of the instance and its children is called, inactive ones
/// included, in hierarchy order.
class IPoolable {
 public:
  virtual ~IPoolable() = default;
  /// After Spawn placed and activated the instance (its OnEnable has run); also on the first spawn,
  /// after Awake.
  virtual void OnSpawned() {}
  /// When Despawn takes the instance back, before it is deactivated. Not called when it is destroyed.
  virtual void OnDespawned() {}
};

}  // namespace eng
