// Audio source: play, pause, stop, one-shots and settings; the audio system advances and mixes it.
#include "eng/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "eng/audio/audio_system.h"
#include "eng/core/log.h"
#include "eng/core/object.h"
#include "eng/core/scene.h"

namespace eng {
namespace {
// Holds one restartable main voice and a list of overlapping one-shots, and records what should
// sound; the audio system does the advancing and mixing. OnEnable registers the source, which
// Ready requires before a voice can start. Play and PlayOneShot take a serial from the system,
// which may cut an older voice to make room. Setters replace non-finite numbers or refuse them, so
// the mixing code receives values in range.
float Finite(float v, float fallback) {
  return std::isfinite(v) ? v : fallback;
}
}  // namespace

AudioSource::AudioSource() {
  SetCallbacks(0);
}

// Registration comes before the automatic Play, because Ready refuses a source that is not
// registered.
void AudioSource::OnEnable() {
  if (AudioSystem* system = AudioSystem::Get()) {
    system->Register(this);
    registered_ = true;
  }
  if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() {
  StopAll();
  if (registered_) {
    // The system holds a raw pointer to this source, so it must be removed before the source goes
    // away.
    if (AudioSystem* system = AudioSystem::Get()) system->Unregister(this);
    registered_ = false;
  }
}

bool AudioSource::Ready(const char* where) {
  if (!registered_ || !IsActiveAndEnabled()) {
    Log::Warning("AudioSource::{}: the source on '{}' is disabled, inactive or has no audio system", where,
                 GetObject() ? GetObject()->Name() : std::string());
    return false;
  }
  return true;
}

// Clears one-shots as well as the main voice, and the pause flag too, so a later Play starts
// unpaused.
void AudioSource::StopAll() {
  mainActive_ = false;
  paused_ = false;
  main_ = AudioVoice{};
  oneShots_.clear();
}

void AudioSource::SetClip(ClipRef clip) {
  // Setting the same clip again leaves playback undisturbed. A different clip stops the main voice
  // but lets one-shots finish.
  if (clip == clip_) return;
  mainActive_ = false;
  main_ = AudioVoice{};
  clip_ = std::move(clip);
}

// Restarts from the beginning even if the clip is already playing, because the main voice is
// replaced. One-shots keep running, and a paused source resumes.
void AudioSource::Play() {
  if (!clip_) {
    Log::Warning("AudioSource::Play: no clip on '{}'", GetObject() ? GetObject()->Name() : std::string());
    return;
  }
  if (!Ready("Play")) return;
  main_ = AudioVoice{};
  main_.clip = clip_;
  main_.serial = AudioSystem::Get()->StartVoice();
  mainActive_ = true;
  paused_ = false;
}

void AudioSource::Stop() {
  StopAll();
}

void AudioSource::Pause() {
  // Pausing an idle source has no effect, so it cannot hold back a sound started later.
  if (mainActive_ || !oneShots_.empty()) paused_ = true;
}

void AudioSource::UnPause() {
  paused_ = false;
}

void AudioSource::PlayOneShot(ClipRef clip, float volumeScale) {
  if (!clip) {
    Log::Warning("AudioSource::PlayOneShot: no clip given on '{}'",
                 GetObject() ? GetObject()->Name() : std::string());
    return;
  }
  if (!Ready("PlayOneShot")) return;
  AudioVoice v;
  v.clip = std::move(clip);
  // The scale is fixed for this one-shot at its start, while the source's volume and pitch are
  // read again on each mix and still affect it.
  v.volumeScale = std::clamp(Finite(volumeScale, 1.0f), 0.0f, 1.0f);
  v.serial = AudioSystem::Get()->StartVoice();
  oneShots_.push_back(std::move(v));
}

bool AudioSource::IsPlaying() const {
  return !paused_ && (mainActive_ || !oneShots_.empty());
}

float AudioSource::Time() const {
  if (!mainActive_ || !main_.clip || main_.clip->Frames() == 0) return 0.0f;
  const auto frames = static_cast<double>(main_.clip->Frames());
  double pos = main_.Position();
  // A looping position can run past the clip's end. For a 2 s clip at 48000 Hz, position 120000
  // folds to 24000, giving 0.5 s.
  pos = loop_ ? std::fmod(pos, frames) : std::min(pos, frames);
  return static_cast<float>(pos / main_.clip->SampleRate());
}

// Moves the main voice without starting it. Play replaces that voice, so a time set before Play is
// lost; set it afterwards.
void AudioSource::SetTime(float seconds) {
  if (!clip_) return;
  const double frames = static_cast<double>(clip_->Frames());
  main_.clip = clip_;
  // Times outside the clip are clamped to its ends, and a non-finite time means the start.
  main_.startFrame =
      std::clamp(static_cast<double>(Finite(seconds, 0.0f)) * clip_->SampleRate(), 0.0, frames);
  // The position is counted from startFrame, so frames output before the seek must not be added to
  // it.
  main_.outFrames = 0;
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(Finite(volume, 1.0f), 0.0f, 1.0f);
}

void AudioSource::SetPitch(float pitch) {
  // Pitch 0 holds the voices at their current position; negative values are clamped to 0, so there
  // is no reverse playback.
  pitch_ = std::clamp(Finite(pitch, 1.0f), 0.0f, 3.0f);
}

void AudioSource::SetLoop(bool loop) {
  if (loop == loop_) return;
  // A looping position keeps growing past the clip's end; fold it back before it stops looping.
  if (mainActive_ && main_.clip && main_.clip->Frames() > 0) {
    main_.startFrame = std::fmod(main_.Position(), static_cast<double>(main_.clip->Frames()));
    main_.outFrames = 0;
  }
  loop_ = loop;
}

void AudioSource::SetSpatialBlend(float blend) {
  spatialBlend_ = std::clamp(Finite(blend, 0.0f), 0.0f, 1.0f);
}

void AudioSource::SetMinDistance(float distance) {
  // The negated comparison also rejects NaN, which a plain test for distance <= 0 would let
  // through.
  if (!(distance > 0.0f)) {
    Log::Warning("AudioSource::SetMinDistance: distance must be positive ({}); keeping {}", distance,
                 minDistance_);
    return;
  }
  minDistance_ = distance;
  // Keeps the maximum strictly above the minimum, since linear rolloff divides by their
  // difference. Raising the minimum to 20 with a maximum of 10 moves the maximum to about 20.002.
  maxDistance_ = std::max(maxDistance_, minDistance_ * 1.0001f);
}

void AudioSource::SetMaxDistance(float distance) {
  if (!(distance > minDistance_)) {
    Log::Warning("AudioSource::SetMaxDistance: distance must exceed the min distance {} ({}); keeping {}",
                 minDistance_, distance, maxDistance_);
    return;
  }
  maxDistance_ = distance;
}

void AudioSource::SetOutputGroup(std::string_view group) {
  outputGroup_ = std::string(group);
  // The name is looked up on the next Process call, which also reports an unknown group and falls
  // back to group 0.
  groupResolved_ = false;
}

AudioSource* AudioSource::PlayClipAtPoint(ClipRef clip, const Vec3& position, float volume, Scene* scene) {
  if (!clip) {
    Log::Warning("AudioSource::PlayClipAtPoint: no clip given");
    return nullptr;
  }
  if (!AudioSystem::Get()) {
    Log::Warning("AudioSource::PlayClipAtPoint: no audio system in this world");
    return nullptr;
  }
  Object* object = scene ? scene->CreateObject("One shot audio") : CreateObject("One shot audio");
  object->GetTransform()->SetPosition(position);
  auto* source = object->AddComponent<AudioSource>();
  source->SetSpatialBlend(1.0f);
  source->SetVolume(volume);
  source->SetClip(std::move(clip));
  // Tells Process to destroy the object in the pass where its last voice ends.
  source->destroyWhenDone_ = true;
  source->Play();
  // Play can refuse, for example when the object is inactive. The object would then never sound,
  // so it is removed at once.
  if (!source->IsPlaying()) {
    Destroy(object);
    return nullptr;
  }
  return source;
}

}  // namespace eng
