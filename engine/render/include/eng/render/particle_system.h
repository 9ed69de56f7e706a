// ParticleSystem: CPU-simulated particles (bursts, emission rate, lifetime, speed, gravity, colour and size
// over life), drawn as camera-facing quads or small meshes through the instanced batches.
//
// Runs on game time (it pauses with the time scale). Playback follows the usual rules: Play starts or
// resumes; Stop ends emission and lets live particles finish (or clears them); a system that has
// stopped and has no particles left raises `stopped` once.
#pragma once

#include <memory>
#include <vector>

#include "eng/core/color.h"
#include "eng/core/curve.h"
#include "eng/core/event.h"
#include "eng/core/random.h"
#include "eng/render/mesh.h"
#include "eng/render/render_component.h"

namespace eng {

/// `count` particles at `time` seconds into each cycle, repeated `cycles` times `interval` apart.
struct ParticleBurst {
  float time = 0;
  int count = 10;
  int cycles = 1;
  float interval = 0.1f;
};

enum class ParticleShape {
  Point,
  Sphere,      ///< from inside a sphere, outwards
  Hemisphere,  ///< from inside the upper half (+Y) of a sphere
  Cone,        ///< from a disc, spreading by `shapeAngle` around +Z
  Box,         ///< from inside a box, along +Z
};

enum class ParticleSpace {
  Local,  ///< particles move with the object
  World,  ///< particles stay where they were emitted
};

/// Ranges are (min, max), drawn uniformly per particle. Times in seconds, distances in world units,
/// angles in degrees.
struct ParticleSettings {
  float duration = 1;
  bool loop = true;
  bool playOnAwake = true;
  Vec2 startLifetime{1, 1};
  Vec2 startSpeed{5, 5};
  Vec2 startSize{0.25f, 0.25f};
  Vec2 startRotation{0, 0};
  Vec2 angularSpeed{0, 0};  ///< mesh particles tumble this fast (degrees per second)
  Color startColor = Color::White();
  Color startColorAlt = Color::White();  ///< each particle picks a colour between the two
  float gravityModifier = 0;             ///< times 9.81 downwards
  float drag = 0;                        ///< fraction of speed lost per second
  ParticleSpace space = ParticleSpace::Local;
  int maxParticles = 1000;
  float rateOverTime = 10;  ///< particles per second while playing
  std::vector<ParticleBurst> bursts;
  ParticleShape shape = ParticleShape::Cone;
  float shapeRadius = 0.5f;
  float shapeAngle = 25;
  Vec3 shapeBox{1, 1, 1};
  /// Colour multiplier from birth (start) to death (end), alpha included.
  bool colorOverLifetime = false;
  Color lifetimeStartColor = Color::White();
  Color lifetimeEndColor = Color(1, 1, 1, 0);
  /// Size multiplier over the normalised age 0..1 (empty curve = constant 1).
  Curve sizeOverLifetime;
  /// Sizes, speeds and shapes follow the object's scale.
  bool scaleWithHierarchy = true;
};

class ParticleSystem final : public RenderComponent {
 public:
  ParticleSystem();
  explicit ParticleSystem(const ParticleSettings& settings);
  std::string TypeName() const override { return "ParticleSystem"; }

  /// The settings; changes apply to particles emitted afterwards.
  ParticleSettings& Settings() { return settings_; }
  const ParticleSettings& Settings() const { return settings_; }
  /// Particles drawn as this mesh, lit by its material (null: camera-facing quads, the default).
  void SetParticleMesh(std::shared_ptr<Mesh> mesh) { particleMesh_ = std::move(mesh); }

  /// Starts (from time 0 when stopped) or resumes.
  void Play();
  /// Ends emission; `clear` also removes the live particles.
  void Stop(bool clear = false);
  void Pause();
  /// Removes every live particle.
  void Clear();
  /// Emits `count` particles now, whatever the state.
  void Emit(int count);
  /// Restarts (when `restart`) and advances `seconds` at once, then pauses.
  void Simulate(float seconds, bool restart = true);

  /// Playing: started and not stopped, or stopped by the end of a one-shot's duration while particles
  /// are still alive.
  bool IsPlaying() const;
  bool IsPaused() const { return state_ == State::Paused; }
  bool IsEmitting() const {
    return state_ == State::Playing && (settings_.loop || time_ < settings_.duration);
  }
  /// Playing, or particles still alive.
  bool IsAlive() const { return IsPlaying() || !particles_.empty(); }
  /// Seconds into the current cycle.
  float Time() const { return time_; }
  /// Jumps the playback clock (bursts before it will not fire this cycle).
  void SetTime(float seconds);
  int ParticleCount() const { return static_cast<int>(particles_.size()); }
  /// Seeds the system's own random source (emission is reproducible for a given seed).
  void SetSeed(uint64_t seed) { random_.Seed(seed); }

  /// Raised once when the system has stopped and its last particle is gone.
  Event<ParticleSystem&> stopped;

  Bounds WorldBounds() const override { return bounds_; }
  void Collect(detail::DrawCollector& out) override;

  /// The soft round dot texture's unlit, see-through material used when none is set.
  static const std::shared_ptr<Material>& DefaultMaterial();

 protected:
  /// Starts playing when `playOnAwake` (each time the object becomes active).
  void OnEnable() override;
  /// Stops and clears quietly (no `stopped` event).
  void OnDisable() override;
  void Update() override;

 private:
  struct Particle {
    Vec3 position;
    Vec3 velocity;
    float age;
    float lifetime;
    float size;
    float rotation;
    float spin;
    Color color;
    Quat tumble;
  };
  enum class State { Stopped, Playing, Paused };
  void Step(float dt);
  void EmitOne(const Mat4& world, float scale);
  float Scale() const;
  void UpdateBounds();

  ParticleSettings settings_;
  std::shared_ptr<Mesh> particleMesh_;
  std::vector<Particle> particles_;
  State state_ = State::Stopped;
  float time_ = 0;
  float emitCarry_ = 0;
  std::vector<int> burstsFired_;
  bool stopRaised_ = true;
  Random random_;
  Bounds bounds_;
};

}  // namespace eng
