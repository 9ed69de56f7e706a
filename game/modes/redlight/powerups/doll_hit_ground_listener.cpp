// DollHitGroundListener: the one landing thud.
#include "modes/redlight/powerups/doll_hit_ground_listener.h"

#include "eng/audio/audio_source.h"
#include "eng/core/object.h"
#include "eng/core/time.h"
#include "eng/physics/collider.h"

namespace game {

// A trigger contact must pass the played flag, a quiet period counted from this moment and a tag
// check before the source plays.
void DollHitGroundListener::Awake() {
  spawnTime = eng::Time::CurrentTime();
}

eng::AudioSource* DollHitGroundListener::AudioSource() const {
  return audioSource_.Get();
}

void DollHitGroundListener::SetAudioSource(eng::AudioSource* source) {
  audioSource_ = source;
}

void DollHitGroundListener::OnTriggerEnter(eng::Collider* other) {
  if (isPlayed || eng::Time::CurrentTime() - spawnTime < kQuietSeconds) return;
  // Leaves the flag unset, so a later contact can still play the thud.
  if (other && other->GetObject()->CompareTag("Finish")) return;
  if (eng::AudioSource* source = audioSource_.Get()) source->Play();
  // Set even when there is no source to play.
  isPlayed = true;
}

}  // namespace game
