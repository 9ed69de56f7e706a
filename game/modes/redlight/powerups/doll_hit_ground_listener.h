// DollHitGroundListener: plays the thud of the blown-up doll when it first lands.
#pragma once

#include <string>

#include "eng/core/component.h"
#include "eng/core/handle.h"
#include "eng/physics/physics_listener.h"

namespace eng {
class AudioSource;
}

namespace game {

/// Added at run time to the falling doll's trigger body. The first trigger contact at least 3 s after
/// it was added, with anything but a collider tagged "Finish", plays `AudioSource` — once.
class DollHitGroundListener : public eng::Behaviour, public eng::PhysicsListener {
 public:
  /// Seconds after creation during which contacts are ignored (the doll starts on the ground).
  static constexpr float kQuietSeconds = 3.0f;

  DollHitGroundListener() { SetCallbacks(0); }
  std::string TypeName() const override { return "DollHitGroundListener"; }

  /// The source played on landing (none: silence).
  eng::AudioSource* AudioSource() const;
  void SetAudioSource(eng::AudioSource* source);
  bool IsPlayed() const { return isPlayed; }
  double SpawnTime() const { return spawnTime; }

  void OnTriggerEnter(eng::Collider* other) override;

 protected:
  void Awake() override;

 private:
  bool isPlayed = false;
  double spawnTime = 0.0;
  eng::Ref<eng::AudioSource> audioSource_;
};

}  // namespace game
