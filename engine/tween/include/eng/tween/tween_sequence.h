// Sequences: tweens, pauses and callbacks laid out on one timeline and played as a single tween.
//
// Layout (times in seconds from the sequence's start, its own delay excluded):
// - Append places a tween at the end of the timeline; Join at the start time of the item added last
//   (tween, interval or callback); Insert at a given time; Prepend at 0, pushing everything later.
// - AppendInterval / PrependInterval add empty time; AppendCallback / InsertCallback add a call.
// - Items at the same time run in the order they were added; callbacks fire when the timeline
//   passes them going forwards (Complete included), once per pass.
// Items can be added only before the sequence runs and only to a sequence that is not itself inside
// another one. An added tween must not have run yet; it then belongs to the sequence (see tween.h).
//
// A sequence built paused with auto-kill off can be replayed any number of times:
//   eng::Ref<eng::Transform> t(bannerTransform);
//   auto banner = eng::Sequence()
//       .OnStart([t] { if (t) t->SetLocalScale(eng::Vec3(0.3f)); })
//       .Append(eng::TweenScale(t.Get(), 1.0f, 0.2f).SetEase(eng::Ease::OutBack))
//       .AppendInterval(1.0f)
//       .Append(eng::TweenScale(t.Get(), 0.3f, 0.2f).SetEase(eng::Ease::InExpo))
//       .OnComplete([t] { if (t) t->SetLocalScale(eng::Vec3(0)); })
//       .SetAutoKill(false)
//       .Pause();
//   banner.Rewind().Play();   // show it again
//   banner.Complete();        // or jump to its end: every step and callback takes effect
#pragma once

#include <functional>

#include "eng/tween/tween.h"

namespace eng {

/// A handle to a sequence. Converts to Tween, so a sequence can be nested in another one.
class TweenSequence : public BasicTween<TweenSequence> {
 public:
  TweenSequence() = default;
  explicit TweenSequence(detail::TweenId id) : BasicTween(id) {}

  /// At the end of the timeline.
  TweenSequence Append(Tween tween) const;
  /// At the start time of the item added last (0 for the first).
  TweenSequence Join(Tween tween) const;
  /// At `atSeconds` (>= 0); the timeline grows to hold it.
  TweenSequence Insert(float atSeconds, Tween tween) const;
  /// At 0; everything already laid out moves later by the tween's length.
  TweenSequence Prepend(Tween tween) const;
  TweenSequence AppendInterval(float seconds) const;
  TweenSequence PrependInterval(float seconds) const;
  TweenSequence AppendCallback(std::function<void()> fn) const;
  TweenSequence InsertCallback(float atSeconds, std::function<void()> fn) const;

  operator Tween() const { return Tween(id_); }  // NOLINT(google-explicit-constructor)
  friend bool operator==(const TweenSequence& a, const TweenSequence& b) { return a.id_ == b.id_; }
};

/// An empty sequence; it starts on the next frame like any tween (Pause it to build it for later).
TweenSequence Sequence();

}  // namespace eng
