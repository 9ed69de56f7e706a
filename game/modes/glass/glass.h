// Glass: one panel of the glass bridge — its glow for the hint and its landing sound.
#pragma once

#include <string>

#include "eng/core/color.h"
#include "eng/core/component.h"
#include "eng/core/handle.h"
#include "eng/tween/tween.h"

namespace eng {
class AudioSource;
class BoxCollider;
class MeshRenderer;
class Transform;
}  // namespace eng

namespace game {

/// A tempered panel (the base class is the tempered one; WeakenedGlass breaks). The renderer is tinted
/// through its own property block, so a lit panel never lights its neighbours.
class Glass : public eng::Behaviour {
 public:
  Glass() { SetCallbacks(0); }
  std::string TypeName() const override { return "Glass"; }

  // [SECTION] Authored
  eng::Color normalColor = eng::Color(0.72f, 0.9f, 1.0f, 0.45f);
  eng::Color glowColor = eng::Color(0.2f, 1.0f, 0.35f, 0.92f);
  eng::Ref<eng::BoxCollider> boxCollider;
  eng::Ref<eng::MeshRenderer> renderer;
  /// Centre of the top face; contestants jump to it.
  eng::Ref<eng::Transform> center;
  eng::Ref<eng::AudioSource> audioSource;

  eng::BoxCollider* BoxCollider() const;
  /// The top face's centre (the panel itself when unset).
  eng::Transform* Center() const;
  eng::AudioSource* AudioSource() const;

  /// Stops the colour animation under way and fades to the glow colour (or back) over `duration` s,
  /// ease out-sine.
  void SetGlow(bool isGlow, float duration);
  /// The colour shown now (the normal colour without a renderer).
  eng::Color CurrentColor() const;
  /// A contestant landed safely: the landing sound.
  virtual void OnLanding();

 protected:
  void Awake() override;
  void OnDestroy() override;
  void ApplyColor(const eng::Color& color);

 private:
  eng::Tween glow_;
  eng::Color current_;
};

}  // namespace game
