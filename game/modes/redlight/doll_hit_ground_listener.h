// DollHitGroundListener: plays a thud once when the falling doll first lands.
#pragma once

#include <string>

#include "eng/core/component.h"
#include "eng/core/handle.h"
#include "eng/physics/physics_listener.h"

namespace eng {
class AudioSource;
}

namespace game {

/// Added to the falling doll's body (with a trigger collider) when it is thrown. The first trigger it
/// enters plays `AudioSource`, except during its first 3 s and except for colliders tagged "Finish";
/// the sound plays at most once. Without a source nothing plays.
class DollHitGroundListener : public eng::Behaviour, public eng::PhysicsListener {
 public:
  /// Seconds after creation during which landings are ignored.
  static constexpr double kQuietSeconds = 3.0;

  DollHitGroundListener() { SetCallbacks(0); }
  std::string TypeName() const override { return "DollHitGroundListener"; }

  /// The source to play (may be null).
  eng::Ref<eng::AudioSource> AudioSource;

  bool IsPlayed() const { return isPlayed; }
  double SpawnTime() const { return spawnTime; }

  void OnTriggerEnter(eng::Collider* other) override;

 protected:
  void Awake() override;

 private:
  bool isPlayed = false;
  double spawnTime = 0;
};

}  // namespace game
