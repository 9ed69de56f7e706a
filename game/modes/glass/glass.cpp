// Glass: glow fades and the landing sound.
#include "modes/glass/glass.h"

#include "eng/audio/audio_source.h"
#include "eng/core/transform.h"
#include "eng/physics/box_collider.h"
#include "eng/render/material_property_block.h"
#include "eng/render/mesh_renderer.h"
#include "eng/tween/value_tweens.h"
#include "flow/sound_manager.h"

namespace game {

// Tints a panel through a property block and fades it between its two authored colours. Each tint
// passes through ApplyColor, which records it in current_. A fade started by SetGlow begins from
// current_ and calls ApplyColor at every step, so an interrupted fade goes on from the colour on
// show.
void Glass::Awake() {
  current_ = normalColor;
  ApplyColor(normalColor);
}

void Glass::OnDestroy() {
  glow_.Kill();
}

eng::BoxCollider* Glass::BoxCollider() const {
  return boxCollider.Get();
}

eng::AudioSource* Glass::AudioSource() const {
  return audioSource.Get();
}

eng::Transform* Glass::Center() const {
  return center ? center.Get() : GetTransform();
}

eng::Color Glass::CurrentColor() const {
  return current_;
}

void Glass::ApplyColor(const eng::Color& color) {
  // Recorded before the renderer check, so fades and CurrentColor keep working without a renderer.
  current_ = color;
  eng::MeshRenderer* r = renderer.Get();
  if (!r) return;
  eng::MaterialPropertyBlock block;
  // Reading the block back first keeps the other properties already set on this renderer.
  r->GetPropertyBlock(block);
  block.SetColor("_BaseColor", color);
  // The lit panel shines of itself, so it reads in any light.
  const float glow = (color.g - normalColor.g) / std::max(0.01f, glowColor.g - normalColor.g);
  // With the default colours green runs from 0.9 to 1.0, so 0.95 gives a glow of 0.5 and half the
  // emission.
  block.SetColor("_EmissionColor", eng::Color(0.02f, 0.55f, 0.12f) * std::clamp(glow, 0.0f, 1.0f));
  r->SetPropertyBlock(block);
}

void Glass::SetGlow(bool isGlow, float duration) {
  glow_.Kill();
  eng::Ref<Glass> self(this);
  glow_ = eng::TweenColor([self] { return self ? self->current_ : eng::Color::White(); },
                          [self](eng::Color c) {
                            if (self) self->ApplyColor(c);
                          },
                          isGlow ? glowColor : normalColor, duration, this)
              .SetEase(eng::Ease::OutSine);
}

void Glass::OnLanding() {
  if (SoundManager* sound = SoundManager::Instance())
    sound->PlayFxSound(SoundManager::Other::GlassLanding, AudioSource());
}

}  // namespace game
