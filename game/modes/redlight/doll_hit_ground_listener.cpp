// DollHitGroundListener: the one landing sound.
#include "modes/redlight/doll_hit_ground_listener.h"

#include "eng/audio/audio_source.h"
#include "eng/core/object.h"
#include "eng/core/time.h"
#include "eng/physics/collider.h"

namespace game {

// Plays a landing sound a single time, timing its quiet period from the moment Awake runs.
void DollHitGroundListener::Awake() {
  spawnTime = eng::Time::CurrentTime();
}

void DollHitGroundListener::OnTriggerEnter(eng::Collider* other) {
  if (isPlayed || !other || eng::Time::CurrentTime() - spawnTime < kQuietSeconds) return;
  if (other->GetObject()->CompareTag("Finish")) return;
  if (eng::AudioSource* source = AudioSource.Get()) source->Play();
  // The first accepted contact uses up the one chance, even when no source was set.
  isPlayed = true;
}

}  // namespace game
