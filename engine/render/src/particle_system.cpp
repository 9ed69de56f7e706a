// ParticleSystem: playback state, emission (rate, bursts, shapes), integration and instanced drawing.
#include "eng/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "draw_list.h"
#include "eng/core/object.h"
#include "eng/core/time.h"
#include "eng/core/transform.h"
#include "eng/render/primitives.h"
#include "eng/render/texture.h"

namespace eng {
namespace {

// Plays a particle effect: spawns particles by rate, burst or hand, moves and ages them, and
// submits one instance per live particle. Update drives Step once a frame unless paused, then
// refreshes the bounds the render system culls with; Simulate runs the same Step in short slices.
// Step emits before it integrates, so new particles move in the step that made them. Positions are
// kept in world or local space as the settings say, and local ones meet the transform in
// UpdateBounds and Collect.
constexpr float kGravity = 9.81f;
constexpr float kMaxStep = 1.0f / 30.0f;

// Multiplying the counter by an odd constant wraps without repeating, so each system gets its own
// seed, and systems built in the same order get the same seeds on every run.
uint64_t NextSeed() {
  static uint64_t counter = 0;
  return 0x9E3779B97F4A7C15ull * ++counter;
}

// Accepts a range given in either order: (3, 1) draws between 1 and 3.
float Between(Random& r, Vec2 range) {
  return r.Range(std::min(range.x, range.y), std::max(range.x, range.y));
}

std::shared_ptr<Texture> SoftDot() {
  constexpr int kSize = 32;
  std::vector<uint8_t> px(kSize * kSize * 4, 255);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2.0f - 1.0f;
      const float dy = (static_cast<float>(y) + 0.5f) / kSize * 2.0f - 1.0f;
      const float d = std::sqrt(dx * dx + dy * dy);
      // Solid out to 0.6 of the radius, then fading to nothing at the rim: d = 0.8 gives 0.2 * 2.5
      // = 0.5, stored as 127. The corners have d above 1 and clamp to 0.
      const float a = std::clamp((1.0f - d) * 2.5f, 0.0f, 1.0f);
      px[static_cast<size_t>(y * kSize + x) * 4 + 3] = static_cast<uint8_t>(a * 255.0f);
    }
  }
  return Texture::Create({kSize, kSize, TextureFilter::Bilinear, TextureWrap::Clamp, "particle dot"}, px);
}

}  // namespace

// One material is shared by the systems that keep the default. Change it through GetMaterial,
// which clones the slot first, or the edit shows in all of them.
const std::shared_ptr<Material>& ParticleSystem::DefaultMaterial() {
  static const std::shared_ptr<Material> material = [] {
    auto m = Material::Create("Particle");
    m->SetBaseMap(SoftDot());
    m->SetLit(false);
    m->SetBlend(BlendMode::Alpha);
    return m;
  }();
  return material;
}

ParticleSystem::ParticleSystem() : ParticleSystem(ParticleSettings{}) {}

ParticleSystem::ParticleSystem(const ParticleSettings& settings) : settings_(settings), random_(NextSeed()) {
  // Must follow the base constructor, which sets the callbacks to 0; without this the system would
  // not ask for Update.
  SetCallbacks(kUpdate);
  SetSharedMaterial(DefaultMaterial());
  SetCastShadows(false);
  SetReceiveShadows(false);
}

void ParticleSystem::OnEnable() {
  RenderComponent::OnEnable();
  if (settings_.playOnAwake) Play();
  UpdateBounds();
}

// Drops the particles and marks the stop as already raised, so disabling does not fire the stopped
// event later.
void ParticleSystem::OnDisable() {
  RenderComponent::OnDisable();
  particles_.clear();
  state_ = State::Stopped;
  stopRaised_ = true;
}

// Resuming from a pause keeps the clock, the emission carry and the burst counts; starting from a
// stop resets them. Particles still alive from an earlier run are kept.
void ParticleSystem::Play() {
  if (state_ == State::Playing) return;
  if (state_ == State::Stopped) {
    time_ = 0;
    emitCarry_ = 0;
    burstsFired_.assign(settings_.bursts.size(), 0);
  }
  state_ = State::Playing;
  stopRaised_ = false;
}

// Without clear, live particles age out while emission ends. Resetting stopRaised_ lets Update
// raise stopped once the last one is gone.
void ParticleSystem::Stop(bool clear) {
  if (state_ == State::Stopped && !clear) return;
  state_ = State::Stopped;
  if (clear) particles_.clear();
  stopRaised_ = false;
}

void ParticleSystem::Pause() {
  if (state_ == State::Playing) state_ = State::Paused;
}

void ParticleSystem::Clear() {
  particles_.clear();
}

// Moves the clock without simulating. Bursts due strictly before the new time count as fired: with
// time 1, interval 0.5 and 3 cycles, SetTime(1.5) marks one, and the burst at 1.5 still fires in
// the next playing Step.
void ParticleSystem::SetTime(float seconds) {
  time_ = std::clamp(seconds, 0.0f, std::max(0.01f, settings_.duration));
  burstsFired_.assign(settings_.bursts.size(), 0);
  for (size_t i = 0; i < settings_.bursts.size(); ++i) {
    const ParticleBurst& b = settings_.bursts[i];
    while (burstsFired_[i] < b.cycles && b.time + static_cast<float>(burstsFired_[i]) * b.interval < time_) {
      ++burstsFired_[i];
    }
  }
}

bool ParticleSystem::IsPlaying() const {
  return state_ == State::Playing;
}

// Averages the axis sizes, ignoring mirroring: a scale of (1, -2, 3) gives 2.
float ParticleSystem::Scale() const {
  if (!settings_.scaleWithHierarchy) return 1.0f;
  const Vec3 s = GetTransform()->LossyScale();
  return (std::abs(s.x) + std::abs(s.y) + std::abs(s.z)) / 3.0f;
}

void ParticleSystem::Emit(int count) {
  const Mat4& world = GetTransform()->LocalToWorld();
  const float scale = Scale();
  for (int i = 0; i < count; ++i) EmitOne(world, scale);
}

void ParticleSystem::EmitOne(const Mat4& world, float scale) {
  // At the cap new particles are dropped, not swapped for old ones.
  if (static_cast<int>(particles_.size()) >= settings_.maxParticles) return;
  const ParticleSettings& s = settings_;
  Vec3 pos(0.0f), dir(0, 0, 1);
  switch (s.shape) {
    case ParticleShape::Point:
      dir = random_.OnUnitSphere();
      break;
    case ParticleShape::Sphere:
    case ParticleShape::Hemisphere: {
      pos = random_.InsideUnitSphere() * s.shapeRadius;
      // A point almost at the centre has no usable direction, so a random one replaces it.
      dir = LengthSq(pos) > 1e-10f ? Normalized(pos) : random_.OnUnitSphere();
      if (s.shape == ParticleShape::Hemisphere) {
        pos.y = std::abs(pos.y);
        dir.y = std::abs(dir.y);
      }
      break;
    }
    case ParticleShape::Cone: {
      const Vec2 c = random_.InsideUnitCircle();
      pos = Vec3(c * s.shapeRadius, 0.0f);
      // The tilt grows from the axis to the rim: at 45 degrees a rim point gets a sideways part of
      // 1 against a forward 1. The clamp to 89 keeps the tangent finite.
      dir = Normalized(Vec3(c * std::tan(std::clamp(s.shapeAngle, 0.0f, 89.0f) * kDeg2Rad), 1.0f));
      break;
    }
    case ParticleShape::Box:
      pos = Vec3(random_.Range(-0.5f, 0.5f), random_.Range(-0.5f, 0.5f), random_.Range(-0.5f, 0.5f)) *
            s.shapeBox;
      break;
  }
  Particle p;
  const float speed = Between(random_, s.startSpeed);
  if (s.space == ParticleSpace::World) {
    p.position = Vec3(world * Vec4(pos, 1.0f));
    // Normalizing after the matrix removes its scale from the direction, so speed is scaled once,
    // by the averaged scale. Local particles skip this because the matrix is applied when they are
    // drawn.
    p.velocity = Normalized(Mat3(world) * dir) * speed * scale;
  } else {
    p.position = pos;
    p.velocity = dir * speed;
  }
  p.age = 0;
  // The lower limit keeps age / lifetime in Collect from dividing by zero.
  p.lifetime = std::max(0.001f, Between(random_, s.startLifetime));
  p.size = Between(random_, s.startSize);
  p.rotation = Between(random_, s.startRotation);
  p.spin = Between(random_, s.angularSpeed);
  p.color = Lerp(s.startColor, s.startColorAlt, random_.Value());
  p.tumble = random_.Rotation();
  particles_.push_back(p);
}

void ParticleSystem::Step(float dt) {
  const Mat4& world = GetTransform()->LocalToWorld();
  const float scale = Scale();
  const ParticleSettings& s = settings_;
  const float duration = std::max(0.01f, s.duration);
  if (state_ == State::Playing) {
    float remaining = dt;
    while (remaining > 0) {
      // A looping step is cut at the end of the cycle so that the rest of dt runs in the next one.
      // A one-shot system takes dt whole but emits only for the part before its duration.
      const float step = s.loop ? std::min(remaining, duration - time_) : remaining;
      const float emitSpan = s.loop ? step : std::clamp(duration - time_, 0.0f, step);
      emitCarry_ += std::max(0.0f, s.rateOverTime) * emitSpan;
      // The fraction is carried over: rate 10 with steps of 0.25 gives 2.5, so 2 are emitted and
      // 0.5 kept, then 3 in the next step.
      const int n = static_cast<int>(emitCarry_);
      emitCarry_ -= static_cast<float>(n);
      for (int i = 0; i < n; ++i) EmitOne(world, scale);
      for (size_t i = 0; i < s.bursts.size(); ++i) {
        const ParticleBurst& b = s.bursts[i];
        while (burstsFired_[i] < b.cycles &&
               b.time + static_cast<float>(burstsFired_[i]) * b.interval <= time_ + step) {
          for (int k = 0; k < b.count; ++k) EmitOne(world, scale);
          ++burstsFired_[i];
        }
      }
      time_ += step;
      remaining -= step;
      if (!s.loop) break;
      if (time_ >= duration - 1e-6f) {
        time_ = 0;
        burstsFired_.assign(s.bursts.size(), 0);
      }
    }
    if (!s.loop) time_ = std::min(time_, duration);
  }
  Vec3 gravity(0, -kGravity * s.gravityModifier, 0);
  // Turns world down into the system's own axes, so local particles still fall downwards when the
  // object is tilted.
  if (s.space == ParticleSpace::Local) gravity = glm::inverse(GetTransform()->Rotation()) * gravity;
  // Clamped so that strong drag stops a particle instead of reversing it; drag 2 over 0.25 s keeps
  // half the velocity.
  const float keep = std::clamp(1.0f - s.drag * dt, 0.0f, 1.0f);
  for (Particle& p : particles_) {
    p.velocity = (p.velocity + gravity * dt) * keep;
    p.position += p.velocity * dt;
    p.age += dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  // A one-shot system counts as playing until its last particle dies, not just until its duration
  // ends.
  if (state_ == State::Playing && !s.loop && time_ >= duration && particles_.empty()) state_ = State::Stopped;
}

void ParticleSystem::Update() {
  if (state_ != State::Paused) Step(eng::Time::DeltaTime());
  UpdateBounds();
  // Raised once per stop, after the state and bounds are up to date.
  if (state_ == State::Stopped && particles_.empty() && !stopRaised_) {
    stopRaised_ = true;
    stopped.Invoke(*this);
  }
}

// Steps of at most 1/30 s keep a long jump close to normal playback: 0.05 s runs as 1/30 and then
// 1/60. A system still playing is left paused at the result, and raising stopped is left to
// Update.
void ParticleSystem::Simulate(float seconds, bool restart) {
  if (restart) {
    particles_.clear();
    state_ = State::Stopped;
    Play();
  } else if (state_ != State::Playing) {
    Play();
  }
  for (float left = std::max(0.0f, seconds); left > 0; left -= kMaxStep) Step(std::min(left, kMaxStep));
  if (state_ == State::Playing) state_ = State::Paused;
  UpdateBounds();
}

void ParticleSystem::UpdateBounds() {
  const Mat4& world = GetTransform()->LocalToWorld();
  if (particles_.empty()) {
    bounds_ = {Vec3(world[3]), Vec3(0.0f)};
    return;
  }
  const bool local = settings_.space == ParticleSpace::Local;
  Vec3 lo(1e30f), hi(-1e30f);
  float biggest = 0;
  for (const Particle& p : particles_) {
    const Vec3 w = local ? Vec3(world * Vec4(p.position, 1.0f)) : p.position;
    lo = glm::min(lo, w);
    hi = glm::max(hi, w);
    biggest = std::max(biggest, p.size);
  }
  bounds_ = Bounds::FromMinMax(lo, hi);
  // The box was built from particle centres, so it is widened by the largest size.
  bounds_.extents += Vec3(biggest * Scale());
}

void ParticleSystem::Collect(detail::DrawCollector& out) {
  if (particles_.empty()) return;
  detail::Surface base;
  if (!out.Resolve(*this, 0, base)) return;
  const Mesh& mesh = particleMesh_ ? *particleMesh_ : *Primitives::Quad();
  const Mat4& world = GetTransform()->LocalToWorld();
  const bool local = settings_.space == ParticleSpace::Local;
  const float scale = Scale();
  const bool sized = settings_.sizeOverLifetime.Length() > 0;
  const Quat facing = out.CameraRotation();
  const Vec3 tumbleAxis = Normalized(Vec3(0.3f, 1.0f, 0.2f));
  detail::Surface s = base;
  for (const Particle& p : particles_) {
    const float t = p.age / p.lifetime;
    Color c = p.color;
    if (settings_.colorOverLifetime)
      c = c * Lerp(settings_.lifetimeStartColor, settings_.lifetimeEndColor, t);
    s.color = base.color * c;
    const float size = p.size * scale * (sized ? settings_.sizeOverLifetime.Evaluate(t) : 1.0f);
    const Vec3 pos = local ? Vec3(world * Vec4(p.position, 1.0f)) : p.position;
    // Mesh particles turn from their random tumble by age; quads take the camera's rotation and a
    // fixed roll, so they face each camera that collects them.
    const Quat rot = particleMesh_ ? p.tumble * AngleAxis(p.rotation + p.spin * p.age, tumbleAxis)
                                   : facing * AngleAxis(p.rotation, vec3::kForward);
    out.Add(mesh, 0, Trs(pos, rot, Vec3(size)), s);
  }
}

}  // namespace eng
