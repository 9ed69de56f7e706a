// CandyLickAnimation: the stroke cycle.
#include "modes/candy/candy_lick_animation.h"

#include <cmath>

#include "eng/audio/audio_source.h"
#include "eng/core/math.h"
#include "eng/core/object.h"
#include "eng/core/time.h"

namespace game {

// Swings the tongue with sine waves driven by one running phase, and counts a stroke and plays its
// sound at each half-way point.
void CandyLickAnimation::Awake() {
  audioSource_ = GetObject()->GetComponent<eng::AudioSource>();
}

void CandyLickAnimation::OnEnable() {
  phase_ = 0.0f;
}

void CandyLickAnimation::Update() {
  const float before = phase_;
  // One unit is one 0.4 s stroke. Going from 0.45 to 0.55 lifts floor(phase + 0.5) from 0 to 1,
  // which gives one Lick.
  phase_ += eng::Time::DeltaTime() / kStrokeSeconds;
  // Half-way through a stroke the tongue is flat on the candy.
  if (std::floor(before + 0.5f) != std::floor(phase_ + 0.5f)) Lick();
  if (eng::Transform* t = tip.Get()) {
    const float swing = std::sin(phase_ * 2.0f * eng::kPi);
    t->SetLocalEulerAngles({25.0f + 35.0f * swing, 20.0f * std::sin(phase_ * eng::kPi), 0.0f});
  }
}

void CandyLickAnimation::Lick() {
  ++strokes_;
  if (eng::AudioSource* source = audioSource_.Get()) source->Play();
}

}  // namespace game
