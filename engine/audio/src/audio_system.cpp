// Audio system: per-frame advance and mix of every voice, spatial gains, device hand-off.
//
// [SECTION] Set-up
// [SECTION] Registration and voices
// [SECTION] Mixing
#include "eng/audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include "audio_device.h"
#include "eng/audio/audio_listener.h"
#include "eng/audio/audio_source.h"
#include "eng/core/log.h"
#include "eng/core/object.h"
#include "eng/core/transform.h"

namespace eng {

// [SECTION] Set-up

AudioSystem& AudioSystem::Install(World& world, AudioSettings settings) {
  // Turns the voices of all registered sources into one stereo block per frame. At the end of each
  // frame OnPhase converts elapsed time to a whole number of output frames, and Process advances
  // every unpaused voice by that amount, mixing if a buffer is given. The block is clamped, then
  // captured, sent to the device, or both. Without either destination voices still advance and
  // end, so game logic sees the same timing with no sound output. Sources and listeners are raw
  // pointers that their components add and remove.
  if (auto* existing = world.GetSystem<AudioSystem>()) {
    Log::Error("AudioSystem::Install: already installed in this world");
    return *existing;
  }
  auto& system = world.AddSystem<AudioSystem>(std::move(settings));
  // Without this subscription OnPhase would not be called and no voice would advance.
  world.Subscribe(&system, Phase::EndOfFrame, 0);
  return system;
}

AudioSystem* AudioSystem::Get() {
  World* w = World::Current();
  return w ? w->GetSystem<AudioSystem>() : nullptr;
}

// The mixer is built from settings_.mixer because the parameter has already been moved from.
AudioSystem::AudioSystem(AudioSettings settings) : settings_(std::move(settings)), mixer_(settings_.mixer) {
  if (settings_.sampleRate < AudioClip::kMinSampleRate || settings_.sampleRate > AudioClip::kMaxSampleRate) {
    Log::Error("AudioSystem: output rate {} Hz out of range; using 48000", settings_.sampleRate);
    // The rate is corrected before the latency clamp and the device opening, which both use it.
    settings_.sampleRate = 48000;
  }
  settings_.maxVoices = std::max(1, settings_.maxVoices);
  settings_.deviceLatencyFrames = std::clamp(settings_.deviceLatencyFrames, 256, settings_.sampleRate);
  if (settings_.backend == AudioBackend::Device) {
    // Open returns null on failure; the system then carries on without a device.
    device_ = Device::Open(settings_.sampleRate, settings_.deviceLatencyFrames);
  }
}

AudioSystem::~AudioSystem() = default;

AudioSystem::DeviceStats AudioSystem::GetDeviceStats() const {
  return device_ ? device_->Stats() : DeviceStats{};
}

void AudioSystem::OnPhase(Phase phase) {
  if (phase != Phase::EndOfFrame || paused_) return;
  // The fraction of a frame is carried over so that audio time does not drift from game time. At
  // 48000 Hz and 144 updates a second, each update adds 333.33 frames: 333 are processed and 0.33
  // is kept.
  frameRemainder_ += static_cast<double>(eng::Time::UnscaledDeltaTime()) * settings_.sampleRate;
  const auto frames = static_cast<int>(std::floor(frameRemainder_));
  if (frames <= 0) return;
  frameRemainder_ -= frames;
  const bool mix = device_ || settings_.captureOutput;
  if (!mix) {
    // A null buffer advances the voices without reading samples, so deferred clips need not be
    // rendered here.
    Process(frames, nullptr);
    return;
  }
  scratch_.resize(static_cast<size_t>(frames) * 2);
  Process(frames, scratch_.data());
  // Voices are summed without a limit, so several loud ones can exceed full scale. Clamping once
  // here gives the capture and the device the same samples.
  for (float& s : scratch_) s = std::clamp(s, -1.0f, 1.0f);
  if (settings_.captureOutput) captured_.insert(captured_.end(), scratch_.begin(), scratch_.end());
  if (device_) device_->Write(scratch_.data(), frames);
}

// [SECTION] Registration and voices

void AudioSystem::Register(AudioSource* source) {
  if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void AudioSystem::Unregister(AudioSource* source) {
  std::erase(sources_, source);
}

void AudioSystem::RegisterListener(AudioListener* listener) {
  // Removing first avoids duplicates and moves a listener that registers again to the back, the
  // place Process reads from. When that one leaves, the one before it takes over.
  std::erase(listeners_, listener);
  listeners_.push_back(listener);
}

void AudioSystem::UnregisterListener(AudioListener* listener) {
  std::erase(listeners_, listener);
}

// Makes room for one voice and returns its serial. Serials rise with each start, so the smallest
// belongs to the oldest voice. The caller adds the voice after this returns.
uint64_t AudioSystem::StartVoice() {
  int count = 0;
  for (const AudioSource* s : sources_)
    count += (s->mainActive_ ? 1 : 0) + static_cast<int>(s->oneShots_.size());
  // The new voice is not counted yet: with a limit of 32 and 32 playing, one is cut and the new
  // one brings the total back to 32.
  if (count >= settings_.maxVoices) {
    if (!warnedVoiceLimit_) {
      warnedVoiceLimit_ = true;
      Log::Warning("AudioSystem: more than {} voices at once; the oldest sounds are cut",
                   settings_.maxVoices);
    }
    // Cut the oldest voice anywhere: one-shots are usually the oldest and the least missed.
    AudioSource* owner = nullptr;
    int index = -1;  // -1 = the owner's clip voice
    uint64_t oldest = UINT64_MAX;
    for (AudioSource* s : sources_) {
      if (s->mainActive_ && s->main_.serial < oldest) {
        oldest = s->main_.serial;
        owner = s;
        index = -1;
      }
      for (size_t i = 0; i < s->oneShots_.size(); ++i) {
        if (s->oneShots_[i].serial < oldest) {
          oldest = s->oneShots_[i].serial;
          owner = s;
          index = static_cast<int>(i);
        }
      }
    }
    if (owner && index < 0) owner->mainActive_ = false;
    if (owner && index >= 0) owner->oneShots_.erase(owner->oneShots_.begin() + index);
  }
  return nextSerial_++;
}

// [SECTION] Mixing

namespace {

// The defaults place the ears at the origin with right along +X, which Process uses when no
// listener is registered.
struct Pose {
  Vec3 position{0.0f};
  Vec3 right{1.0f, 0.0f, 0.0f};
};

struct Gains {
  float left;
  float right;
};

// Computes per-ear gains from distance and direction, then blends them with the unpositioned gain
// of 1. At blend 0.5, a left gain of 0 becomes 0.5.
Gains SpatialGains(const AudioSource& s, const Pose& ears) {
  const float blend = s.SpatialBlend();
  if (blend <= 0.0f) return {1.0f, 1.0f};
  const Vec3 offset = s.GetTransform()->Position() - ears.position;
  const float d = Length(offset);
  const float minD = s.MinDistance();
  const float maxD = s.MaxDistance();
  float att = 1.0f;
  if (d > minD) {
    // With min 1 and max 11, linear rolloff at distance 6 gives 1 - 5/10 = 0.5 and reaches 0 at
    // 11. The other mode gives 1/4 at distance 4 and stops falling at the maximum distance,
    // staying at 1/11 instead of going silent.
    att = s.Rolloff() == AudioRolloff::Linear ? std::clamp(1.0f - (d - minD) / (maxD - minD), 0.0f, 1.0f)
                                              : minD / std::min(d, maxD);
  }
  // A source practically at the ears has no usable direction, and dividing by its distance could
  // give NaN, so it is centred.
  const float pan = d > 1e-4f ? std::clamp(Dot(offset / d, ears.right), -1.0f, 1.0f) : 0.0f;
  // Panning only lowers the far ear: pan 0.5 gives left 0.5 and right 1, and pan 0 leaves both at
  // full attenuated level.
  const float left = att * std::min(1.0f, 1.0f - pan);
  const float right = att * std::min(1.0f, 1.0f + pan);
  return {(1.0f - blend) + blend * left, (1.0f - blend) + blend * right};
}

/// Advances one voice by `frames` output frames, mixing into `out` when given. False once a
/// non-looping voice has passed its clip's end.
bool RunVoice(AudioVoice& v, bool loop, float pitch, int outRate, Gains target, int frames, float* out) {
  const AudioClip& clip = *v.clip;
  const int64_t total = clip.Frames();
  if (total == 0) return false;
  // Clip frames to move per output frame. A 44100 Hz clip on a 48000 Hz output moves 0.91875 at
  // pitch 1 and 1.8375 at pitch 2.
  const double step = static_cast<double>(clip.SampleRate()) / outRate * pitch;
  // When pitch changes, the position reached becomes the new start. Otherwise frames already
  // played would be recounted at the new step and the voice would jump.
  if (step != v.step) {
    v.startFrame = v.Position();
    v.outFrames = 0;
    v.step = step;
  }
  if (out) {
    // Gains ramp from the previous block's values to the new ones, since a sudden change would
    // click. A fresh voice has no previous gains and starts at the target, keeping its attack.
    const float fromL = v.fresh ? target.left : v.gainL;
    const float fromR = v.fresh ? target.right : v.gainR;
    const float inv = 1.0f / static_cast<float>(frames);
    const auto end = static_cast<double>(total);
    const float* data = clip.Samples().data();
    const bool stereo = clip.Channels() == 2;
    double p = v.Position();
    if (loop) p = std::fmod(p, end);
    for (int i = 0; i < frames; ++i) {
      // A voice that ends mid-block adds nothing more; the rest of the buffer keeps what other
      // voices have put there.
      if (p >= end) break;
      // Using i + 1 makes the last frame land exactly on the target, where the next block's ramp
      // starts.
      const float t = static_cast<float>(i + 1) * inv;
      const float gl = fromL + (target.left - fromL) * t;
      const float gr = fromR + (target.right - fromR) * t;
      const auto idx = static_cast<int64_t>(p);
      const auto frac = static_cast<float>(p - static_cast<double>(idx));
      // Interpolation needs the following frame. At the end of the clip a loop takes frame 0,
      // keeping the seam smooth, and a non-looping voice fades towards zero.
      const int64_t next = idx + 1 < total ? idx + 1 : (loop ? 0 : -1);
      if (stereo) {
        const float l0 = data[idx * 2];
        const float r0 = data[idx * 2 + 1];
        const float l1 = next >= 0 ? data[next * 2] : 0.0f;
        const float r1 = next >= 0 ? data[next * 2 + 1] : 0.0f;
        out[i * 2] += (l0 + (l1 - l0) * frac) * gl;
        out[i * 2 + 1] += (r0 + (r1 - r0) * frac) * gr;
      } else {
        const float s0 = data[idx];
        const float s1 = next >= 0 ? data[next] : 0.0f;
        // Position 10.25 gives three quarters of sample 10 and one quarter of sample 11.
        const float s = s0 + (s1 - s0) * frac;
        out[i * 2] += s * gl;
        out[i * 2 + 1] += s * gr;
      }
      p += step;
      // A remainder, not one subtraction, handles clips shorter than a single step.
      if (loop && p >= end) p = std::fmod(p, end);
    }
    v.gainL = target.left;
    v.gainR = target.right;
    v.fresh = false;
  }
  // Counts the whole block, even past the end of the clip, so voices finish at the same time with
  // or without a buffer.
  v.outFrames += frames;
  return loop || v.Position() < static_cast<double>(total);
}

}  // namespace

void AudioSystem::Process(int frames, float* out) {
  if (frames <= 0) return;
  // RunVoice adds to the buffer, so it must start at zero.
  if (out) std::fill(out, out + static_cast<size_t>(frames) * 2, 0.0f);
  Pose ears;
  if (!listeners_.empty()) {
    const Transform* t = listeners_.back()->GetTransform();
    ears.position = t->Position();
    ears.right = t->Right();
  }
  activeVoices_ = 0;
  for (AudioSource* s : sources_) {
    if (!s->groupResolved_) {
      // Marked before the lookup so that a wrong name is reported once, not on every frame.
      s->groupResolved_ = true;
      s->groupId_ = s->outputGroup_.empty() ? 0 : mixer_.FindGroup(s->outputGroup_);
      if (s->groupId_ < 0) {
        Log::Error("AudioSource: unknown mixer group '{}' on '{}'; using '{}'", s->outputGroup_,
                   s->GetObject()->Name(), mixer_.GroupName(0));
        s->groupId_ = 0;
      }
    }
    // Skipping a paused source freezes its voices where they are.
    if (s->paused_ || (!s->mainActive_ && s->oneShots_.empty())) continue;
    // Mute only sets the gain to zero; the voices keep advancing and come back in step when
    // unmuted.
    const float base = s->mute_ ? 0.0f : s->volume_ * mixer_.EffectiveGain(s->groupId_);
    const Gains place = SpatialGains(*s, ears);
    if (s->mainActive_) {
      ++activeVoices_;
      const Gains g{base * place.left, base * place.right};
      if (!RunVoice(s->main_, s->loop_, s->pitch_, settings_.sampleRate, g, frames, out)) {
        s->mainActive_ = false;
        s->main_ = AudioVoice{};
      }
    }
    for (AudioVoice& v : s->oneShots_) {
      ++activeVoices_;
      const Gains g{base * v.volumeScale * place.left, base * v.volumeScale * place.right};
      // An empty clip marks a finished one-shot. Erasing it here would invalidate the loop, so the
      // marked ones are removed together afterwards.
      if (!RunVoice(v, false, s->pitch_, settings_.sampleRate, g, frames, out)) v.clip.reset();
    }
    std::erase_if(s->oneShots_, [](const AudioVoice& v) { return !v.clip; });
    // Paused sources were skipped above, so IsPlaying is false here only when no voice is left.
    if (s->destroyWhenDone_ && !s->IsPlaying()) Destroy(s->GetObject());
  }
  framesProcessed_ += frames;
}

}  // namespace eng
