// Candy sounds, synthesised once.
#include "content/candy/candy_sounds.h"

#include <string>

#include "eng/audio/synth.h"

namespace game::candy {
namespace {

using eng::synth::Envelope;
using eng::synth::Track;
using eng::synth::Wave;

eng::ClipRef Snap(int variant) {
  Track t(0.09, 40 + static_cast<uint64_t>(variant));
  const float pitch = 1.0f + 0.18f * static_cast<float>(variant);
  t.Noise(0.0f, 0.05f, 0.55f, {0.001f, 0.025f, 0.0f, 0.01f}, 9000.0f * pitch, 1800.0f);
  t.Tone(0.0f, 0.04f, 2400.0f * pitch, 1300.0f * pitch, Wave::Triangle, 0.18f, {0.001f, 0.02f, 0.0f, 0.01f});
  return t.ToClip("candy snap " + std::to_string(variant));
}

}  // namespace

const std::vector<eng::ClipRef>& CandyBreakClips() {
  static const std::vector<eng::ClipRef> clips = {Snap(0), Snap(1), Snap(2)};
  return clips;
}

eng::ClipRef CandyCrackClip() {
  static const eng::ClipRef clip = [] {
    Track t(0.35, 7);
    t.Noise(0.0f, 0.3f, 0.6f, {0.002f, 0.12f, 0.1f, 0.08f}, 6000.0f, 400.0f);
    t.Tone(0.0f, 0.2f, 900.0f, 300.0f, Wave::Saw, 0.12f, {0.002f, 0.1f, 0.0f, 0.05f});
    return t.ToClip("candy crack");
  }();
  return clip;
}

eng::ClipRef CandyLickClip() {
  static const eng::ClipRef clip = [] {
    Track t(0.32, 11);
    t.Noise(0.0f, 0.3f, 0.35f, {0.03f, 0.15f, 0.2f, 0.08f}, 1400.0f, 200.0f);
    t.Tone(0.02f, 0.25f, 320.0f, 520.0f, Wave::Sine, 0.2f, {0.03f, 0.12f, 0.3f, 0.06f}, 18.0f, 0.6f);
    return t.ToClip("candy lick");
  }();
  return clip;
}

}  // namespace game::candy
