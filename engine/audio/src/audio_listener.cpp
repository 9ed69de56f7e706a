// Audio listener: registers itself as the scene's ears while enabled.
#include "eng/audio/audio_listener.h"

#include "eng/audio/audio_system.h"

namespace eng {

AudioListener::AudioListener() {
  SetCallbacks(0);
}

void AudioListener::OnEnable() {
  if (AudioSystem* system = AudioSystem::Get()) system->RegisterListener(this);
}

void AudioListener::OnDisable() {
  if (AudioSystem* system = AudioSystem::Get()) system->UnregisterListener(this);
}

}  // namespace eng
