// TweenSystem: the pooled store of every tween and sequence, advanced once per frame.
//
// Runs in Phase::Tweens (after Update and routines, before LateUpdate). Records are pooled: a dead
// tween's record goes back to the pool at the end of the next tween phase and is reused from then
// on, so a game that keeps a steady number of tweens allocates no records after warming up (a
// callback or getter whose captures do not fit a std::function may still allocate). Main thread only.
#pragma once

#include <memory>

#include "eng/core/world.h"

namespace eng {

namespace detail {
class TweenCore;
}

class TweenSystem final : public System {
 public:
  explicit TweenSystem(World& world);
  ~TweenSystem() override;
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  /// Adds the system to `world` (once; a second call returns the first system). The tween factories
  /// install it on their own when the running world has none.
  static TweenSystem& Install(World& world);
  /// The running world's system, or nullptr.
  static TweenSystem* Current();

  /// Reserves records for `tweens` tweens and `sequences` sequences alive at once (both >= 0; bad
  /// values log and count as 0). More can live; the store then grows and says so once in the log.
  void SetCapacity(int tweens, int sequences);
  /// Records reserved so far (live and free).
  int Capacity() const;
  /// Live tweens and sequences, nested ones included.
  int LiveCount() const;

  /// Kills every live tween and sequence (OnKill is called; with `complete` each completes first).
  void KillAll(bool complete = false);

  void OnPhase(Phase phase) override;

  /// The store behind the handles (engine-internal).
  detail::TweenCore& Core() { return *core_; }

 private:
  World* world_;
  std::unique_ptr<detail::TweenCore> core_;
};

}  // namespace eng
