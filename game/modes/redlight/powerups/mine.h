// Mine: a blinking land mine. Anything moving that touches it, or the doll blow-up, lights its fuse;
// when the fuse has burnt down it blasts what stands around it and is gone.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_set>

#include "eng/core/color.h"
#include "eng/core/component.h"
#include "eng/core/handle.h"
#include "eng/core/templates.h"
#include "eng/physics/layer_mask.h"
#include "eng/physics/physics_listener.h"
#include "eng/routine/routine.h"

namespace eng {
class AudioSource;
class Light;
class RenderComponent;
}  // namespace eng

namespace game {

/// On a mine with a trigger collider (on a layer no other trigger listens to). The lamp blinks green
/// while armed (off 1 s, on 0.2 s) and fast red while the fuse burns (off 0.05 s, on 0.1 s).
///
/// The blast hurts every scene root in range once, however many of its colliders are in range: a root
/// with an IDamagable takes `force` along the line from the mine; anything else in range with a free
/// rigid body gets one explosion impulse per body. Roots are read before anything is hurt, so a
/// contestant whose corpse falls apart during the blast is not hit again through its limbs.
class Mine : public eng::Behaviour, public eng::PhysicsListener {
 public:
  /// Layers a blast reaches by default: contestants (7), loose objects (3), obstacles (9), corpses (11)
  /// and broken furniture (12).
  static constexpr uint32_t kDefaultMasks = eng::LayerMask::Bit(7) | eng::LayerMask::Bit(3) |
                                            eng::LayerMask::Bit(9) | eng::LayerMask::Bit(11) |
                                            eng::LayerMask::Bit(12);
  /// The fuse whose sound plays at its own pitch; any other fuse plays it an octave down.
  static constexpr float kNormalPitchFuse = 2.0f;
  /// Reach (radius, units) and lift of the push given to free bodies.
  static constexpr float kImpulseRadius = 30.0f;
  static constexpr float kImpulseUpwardsModifier = 1.0f;

  Mine() { SetCallbacks(0); }
  std::string TypeName() const override { return "Mine"; }

  // [SECTION] Authored
  /// Spawned from the pool where the mine goes off (may be null).
  const eng::Template* explosion = nullptr;
  /// Layers the blast hurts.
  uint32_t masks = kDefaultMasks;
  /// Blast radius, units (> 0).
  float explosionArea = 4.0f;
  /// Fuse, seconds (>= 0).
  float triggerTime = 2.0f;
  /// Blast strength: the size of the push given to what it hits.
  float force = 25.0f;
  /// The blinking lamp, and an optional glowing bulb tinted with it ("_BaseColor").
  eng::Ref<eng::Light> light;
  eng::Ref<eng::RenderComponent> lamp;
  /// Lamp intensity while the fuse burns; while armed the lamp keeps its authored intensity.
  float intensityRedLight = 5.0f;
  /// Plays the fuse and the blast. It sits on a child object, which is detached when the fuse is lit
  /// so the sound outlives the mine (and is removed once it has played).
  eng::Ref<eng::AudioSource> audioSource;

  // [SECTION] State
  float TriggerTime() const { return triggerTime; }
  /// The fuse is lit.
  bool IsExploding() const { return isExploding; }

  /// Lights the fuse (once; later calls do nothing). The blast follows after `triggerTime` seconds.
  void Trigger();
  /// The blast itself: the effect, the damage and pushes, then the mine's object is removed.
  void Explode();

  /// Something that is neither on the default layer nor static lights the fuse.
  void OnTriggerEnter(eng::Collider* other) override;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  eng::Routine Blink(eng::Color color, float intensity, float offSeconds, float onSeconds);
  void SetLamp(const eng::Color& color, float intensity);
  void StartBlink();

  bool isExploding = false;
  float armedIntensity_ = 1.0f;
  eng::RoutineHandle lightEmission;
  std::unordered_set<uint64_t> damagableRoots;
};

}  // namespace game
