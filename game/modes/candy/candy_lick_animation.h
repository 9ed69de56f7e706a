// CandyLickAnimation: the tongue's licking motion and its slurp on every stroke.
#pragma once

#include <string>

#include "eng/core/component.h"
#include "eng/core/handle.h"

namespace eng {
class AudioSource;
class Transform;
}  // namespace eng

namespace game {

/// On the tongue model: while active it sweeps `tip` back and forth over the candy, calling Lick at the
/// bottom of every stroke.
class CandyLickAnimation : public eng::Behaviour {
 public:
  /// One stroke down and back, seconds.
  static constexpr float kStrokeSeconds = 0.4f;

  CandyLickAnimation() { SetCallbacks(kUpdate); }
  std::string TypeName() const override { return "CandyLickAnimation"; }

  /// Plays the slurp (the stroke's animation event).
  void Lick();
  int Strokes() const { return strokes_; }

  eng::Ref<eng::Transform> tip;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  eng::Ref<eng::AudioSource> audioSource_;
  float phase_ = 0.0f;
  int strokes_ = 0;
};

}  // namespace game
