// The sound service's object: the manager on the root, one child object per audio source.
#include "content/sound/sound_manager_template.h"

#include <string>
#include <string_view>

#include "content/sound/sound_table.h"
#include "eng/audio/audio_source.h"
#include "eng/core/object.h"
#include "eng/core/templates.h"
#include "flow/sound_manager.h"

namespace game {

void RegisterSoundManagerTemplate() {
  eng::Templates::Register(SoundManager::kSingletonAttribute.Name, [](eng::Object& root) {
    auto* manager = root.AddComponent<SoundManager>();
    manager->soundData = MakeSoundData();
    auto source = [&root](const char* name, std::string_view group, bool loop) {
      auto* s = eng::CreateObject(name, &root)->AddComponent<eng::AudioSource>();
      s->SetOutputGroup(group);
      s->SetLoop(loop);
      return s;
    };
    manager->bgMusic = source("BgMusic", SoundManager::kMusicGroup, true);
    manager->fxSound = source("FxSound", SoundManager::kEffectsGroup, false);
    eng::AudioSource* steps = source("FxSoundFootStep", SoundManager::kEffectsGroup, true);
    steps->SetClip(manager->soundData.AudioFootStep);
    manager->fxSoundFootStep = steps;
    // Ticking and the coffin source (theme and button clicks) bypass both mixer parameters.
    manager->clockTickFast = source("ClockTickFast", SoundManager::kUnattenuatedGroup, true);
    manager->coffinSource = source("CoffinSource", SoundManager::kUnattenuatedGroup, true);
  });
}

}  // namespace game
