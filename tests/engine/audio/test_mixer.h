// A mixer of the usual shape for the engine's audio tests: "Master" with a songs group and an effects
// group (each faded by its parameter) and an interface group no parameter touches.
#pragma once

#include "eng/audio/audio_system.h"
#include "eng/audio/mixer.h"

namespace test {

inline eng::MixerDef SongsEffectsInterfaceMixer() {
  return eng::MixerDef{{
      {"Master", "", "", 0.0f},
      {"Songs", "Master", "SongsVol", 0.0f},
      {"Effects", "Master", "EffectsVol", 0.0f},
      {"Interface", "Master", "", 0.0f},
  }};
}

/// `settings` with that mixer.
inline eng::AudioSettings WithTestMixer(eng::AudioSettings settings = {}) {
  settings.mixer = SongsEffectsInterfaceMixer();
  return settings;
}

}  // namespace test
