// Blood effects: particle settings, the blood pool blob and the two templates.
#include "content/characters/blood_effects.h"

#include "characters/auto_destructor.h"
#include "characters/auto_destructor_fx.h"
#include "characters/blood_controller.h"
#include "content/art/art_materials.h"
#include "eng/core/object.h"
#include "eng/render/mesh_builder.h"
#include "eng/render/mesh_renderer.h"
#include "eng/render/particle_system.h"

namespace game {
namespace {

// Two effect templates pair a name with a function that fills in the object it is given. Both take
// their droplets from the same burst settings, in different amounts, speeds and sizes. The splash
// leaves its particle system idle and hands it, with a hidden pool mesh, to a BloodController; the
// other has no controller and plays by itself.
constexpr eng::Color kBlood = eng::Color::FromHex(0xB3121F);
constexpr eng::Color kBloodDark = eng::Color::FromHex(0x6E0A12);

eng::ParticleSettings Spray(int count, eng::Vec2 speed, eng::Vec2 size) {
  eng::ParticleSettings s;
  s.duration = 0.3f;
  s.loop = false;
  s.playOnAwake = false;
  s.startLifetime = {0.35f, 0.7f};
  s.startSpeed = speed;
  s.startSize = size;
  s.startColor = kBlood;
  s.startColorAlt = kBloodDark;
  s.gravityModifier = 1.2f;
  // With no steady emission, the burst at time zero is the only source of droplets.
  s.rateOverTime = 0;
  s.bursts = {{0.0f, count, 1, 0.1f}};
  s.shape = eng::ParticleShape::Hemisphere;
  s.shapeRadius = 0.08f;
  // Droplets already in the air keep their own path when the emitting object moves.
  s.space = eng::ParticleSpace::World;
  s.colorOverLifetime = true;
  s.lifetimeEndColor = eng::Color(1, 1, 1, 0.2f);
  return s;
}

// The splash played by BloodController's sequence: it starts 0.4 s in, plays at 0.4 s and 0.7 s of the
// sequence (playback 0.8 s, 1.1 s), jumps to twice its playback time (2.2 s) and plays on at 1.0, 1.2
// and 1.4 s (playback 2.5, 2.7, 2.9 s). One burst falls inside each stretch between those moments, fewer
// drops each time, so six sprays come out at the sequence's shrinking sizes.
eng::ParticleSettings SplashSequenceSpray() {
  eng::ParticleSettings s = Spray(24, {1.5f, 3.5f}, {0.05f, 0.12f});
  s.duration = 3.2f;
  s.bursts = {{0.5f, 24, 1, 0.1f}, {0.9f, 18, 1, 0.1f}, {2.32f, 16, 1, 0.1f},
              {2.6f, 12, 1, 0.1f}, {2.8f, 9, 1, 0.1f},  {3.0f, 7, 1, 0.1f}};
  return s;
}

const std::shared_ptr<eng::Mesh>& BloodPoolMesh() {
  static const std::shared_ptr<eng::Mesh> mesh = [] {
    eng::MeshBuilder b;
    b.SetColor(kBloodDark);
    b.AddDisc({0, 0.01f, 0}, 0.45f, 18);
    // The small discs lie 2 mm above the main one so that overlapping faces don't flicker. Each
    // pokes out past its 0.45 rim to break up the circle: this one reaches about 0.34 + 0.2 = 0.54
    // from the centre.
    b.AddDisc({0.32f, 0.012f, 0.12f}, 0.2f, 12);
    b.AddDisc({-0.22f, 0.012f, -0.3f}, 0.16f, 12);
    b.AddDisc({0.05f, 0.012f, 0.42f}, 0.12f, 10);
    return b.Build("blood pool");
  }();
  return mesh;
}

void BuildSplash(eng::Object& root) {
  auto* blood = root.AddComponent<BloodController>();
  eng::Object* splash = eng::CreateObject("Splash", &root);
  blood->bloodSplashFX = splash->AddComponent<eng::ParticleSystem>(SplashSequenceSpray());
  eng::Object* pool = eng::CreateObject("BloodPool", &root);
  auto* r = pool->AddComponent<eng::MeshRenderer>(BloodPoolMesh(), art::PaintMaterial());
  r->SetCastShadows(false);
  pool->SetActive(false);
  blood->blood = pool;
  auto* removal = root.AddComponent<AutoDestructor>();
  removal->timeDestroy = 3.0f;
  removal->typeDestroy = AutoDestructor::TypeDestroy::PutToPool;
}

void BuildParticles(eng::Object& root) {
  eng::ParticleSettings s = Spray(14, {1.0f, 2.5f}, {0.04f, 0.09f});
  // Spray() turns this off, and nothing else here would start the burst.
  s.playOnAwake = true;
  root.AddComponent<eng::ParticleSystem>(s);
  root.AddComponent<AutoDestructorFX>();
}

}  // namespace

const eng::Template& BloodSplashTemplate() {
  static const eng::Template t{"Effects/fxBlood", BuildSplash};
  return t;
}

const eng::Template& BloodParticlesTemplate() {
  static const eng::Template t{"Effects/fxBlood2", BuildParticles};
  return t;
}

}  // namespace game
