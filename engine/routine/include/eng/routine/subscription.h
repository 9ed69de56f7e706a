// Subscription: the disposable result of a timer; ScopedSubscription disposes it when it goes away.
#pragma once

#include "eng/routine/routine.h"

namespace eng {

/// A plain value naming a timer. Destroying or overwriting a Subscription does NOT dispose the timer:
/// game code keeps subscriptions in fields and disposes them explicitly (use ScopedSubscription for
/// the RAII form). Copies name the same timer.
class Subscription {
 public:
  Subscription() = default;
  /// Stops the timer. Idempotent; safe from inside the timer's own callback.
  void Dispose();
  /// True once disposed, fired (one-shot), ended with its owner, or when it never started.
  bool IsDisposed() const;
  /// Binds the timer to `owner`: it is disposed when the owner is destroyed. Returns *this.
  /// @param owner not null; a null owner logs an error and leaves the timer unbound
  Subscription& AddTo(Component* owner);

 private:
  friend class Timer;
  explicit Subscription(RoutineHandle task) : task_(task) {}
  RoutineHandle task_;
};

/// Owns a subscription: disposes it on destruction and when another one is assigned. Move-only.
class ScopedSubscription {
 public:
  ScopedSubscription() = default;
  ScopedSubscription(Subscription subscription)
      : subscription_(subscription) {}  // NOLINT(google-explicit-constructor)
  ScopedSubscription(ScopedSubscription&& other) noexcept : subscription_(other.Release()) {}
  ScopedSubscription& operator=(ScopedSubscription&& other) noexcept {
    if (this != &other) {
      subscription_.Dispose();
      subscription_ = other.Release();
    }
    return *this;
  }
  ScopedSubscription(const ScopedSubscription&) = delete;
  ScopedSubscription& operator=(const ScopedSubscription&) = delete;
  ~ScopedSubscription() { subscription_.Dispose(); }

  void Dispose() { subscription_.Dispose(); }
  bool IsDisposed() const { return subscription_.IsDisposed(); }
  /// Hands the subscription back without disposing it.
  Subscription Release() {
    Subscription out = subscription_;
    subscription_ = Subscription();
    return out;
  }

 private:
  Subscription subscription_;
};

}  // namespace eng
