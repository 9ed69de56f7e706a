// Tweens of sound values, built on the generic value tweens.
#include "eng/audio/audio_tweens.h"

#include "eng/audio/audio_source.h"
#include "eng/audio/audio_system.h"
#include "eng/core/log.h"
#include "eng/tween/value_tweens.h"

namespace eng {

Tween TweenVolume(AudioSource* source, float volume, float duration) {
  if (!source) {
    Log::Error("TweenVolume: no source");
    return {};
  }
  Ref<AudioSource> ref(source);
  return TweenFloat([ref] { return ref->Volume(); }, [ref](float v) { ref->SetVolume(v); }, volume, duration,
                    source);
}

Tween TweenMixerFloat(const std::string& parameter, float db, float duration) {
  AudioSystem* audio = AudioSystem::Get();
  float start = 0.0f;
  if (!audio || !audio->GetMixer().GetFloat(parameter, start)) {
    Log::Error("TweenMixerFloat: no mixer parameter '{}' to tween", parameter);
    return {};
  }
  Mixer* mixer = &audio->GetMixer();
  // The mixer lives as long as the world, and so does every tween.
  const auto get = [mixer, parameter] {
    float v = Mixer::kMinDb;
    mixer->GetFloat(parameter, v);
    return v;
  };
  const auto set = [mixer, parameter](float v) { mixer->SetFloat(parameter, v); };
  return TweenFloat(get, set, db, duration, static_cast<const void*>(mixer));
}

}  // namespace eng
