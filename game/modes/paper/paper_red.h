// PaperRed: the red folded paper in front of a guard — flips over when a good throw lands on it, only
// hops when the throw was bad.
#pragma once

#include <string>

#include "eng/audio/audio_source.h"
#include "eng/core/component.h"
#include "eng/core/handle.h"
#include "eng/physics/physics_listener.h"

namespace eng {
class Rigidbody;
}  // namespace eng

namespace game {

class PaperRed : public eng::Behaviour, public eng::PhysicsListener {
 public:
  /// Tag of the thrown blue papers.
  static constexpr const char* kBlueTag = "PaperBlue";
  /// How high the flip lifts the paper, and how long it takes.
  static constexpr float kFlipHeight = 0.6f;
  static constexpr float kFlipSeconds = 1.0f;

  PaperRed() { SetCallbacks(0); }
  std::string TypeName() const override { return "PaperRed"; }

  eng::Ref<eng::Rigidbody> rigi;
  /// Upward push of a bad throw's hop, units/s.
  float force = 1.6f;
  eng::Ref<eng::AudioSource> audio;

  eng::AudioSource* Audio() const { return audio.Get(); }
  bool IsCollision() const { return isCollision; }
  bool IsFlipped() const { return flipped_; }

  /// The first blue paper landed: a flip when `isWin`, else a hop.
  void OnHit(bool isWin);
  void OnCollisionEnter(const eng::Collision& collision) override;

 protected:
  void OnDestroy() override;

 private:
  bool isCollision = false;
  bool flipped_ = false;
};

}  // namespace game
