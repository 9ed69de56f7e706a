// Red-light hazards: the templates and the obstacle builders.
#include "content/redlight/rlgl_hazards.h"

#include <cmath>
#include <string>
#include <vector>

#include "characters/auto_destructor.h"
#include "content/art/art_materials.h"
#include "content/art/palette.h"
#include "content/art/props.h"
#include "content/sound/synth_bank.h"
#include "eng/audio/audio_source.h"
#include "eng/physics/box_collider.h"
#include "eng/physics/rigidbody.h"
#include "eng/physics/sphere_collider.h"
#include "eng/render/light.h"
#include "eng/render/material_property_block.h"
#include "eng/render/mesh_builder.h"
#include "eng/render/mesh_renderer.h"
#include "eng/render/particle_system.h"
#include "modes/redlight/obstacles/breakable_object.h"
#include "modes/redlight/obstacles/conveyor.h"
#include "modes/redlight/obstacles/money_rigidbody.h"
#include "modes/redlight/obstacles/money_spawner.h"
#include "modes/redlight/obstacles/moving_trap.h"
#include "modes/redlight/obstacles/puddle.h"
#include "modes/redlight/obstacles/pushable_box.h"
#include "modes/redlight/obstacles/spike.h"
#include "modes/redlight/obstacles/spinner.h"
#include "modes/redlight/obstacles/trap_spike.h"
#include "modes/redlight/powerups/knife.h"
#include "modes/redlight/powerups/mine.h"

namespace game::redlight {
namespace {

using eng::Color;
using eng::Vec3;

// Layer of the solid things here: crates with their planks, and the spinner's post.
constexpr int kObstacleLayer = 9;
// Applied to the mine's mesh and to the lamp's position, not to the root, so the trigger sizes in
// BuildMine are in plain units.
constexpr float kMineScale = 2.0f;
// Set on the plate itself, so it also doubles the children and colliders: a 0.9 wide box covers
// 1.8.
constexpr float kSpikePlateScale = 2.0f;

// [SECTION] Small pieces
template <typename Fn>
const std::shared_ptr<eng::Mesh>& MeshOnce(const char* name, Fn fn) {
  // Each lambda has its own type, so each mesh function below gets its own instantiation and a
  // list of one entry. That keeps the returned reference valid: one Fn type used under several
  // names would grow the list and could move entries already handed out.
  static std::vector<std::pair<std::string, std::shared_ptr<eng::Mesh>>> made;
  for (auto& [n, mesh] : made) {
    if (n == name) return mesh;
  }
  eng::MeshBuilder b;
  fn(b);
  made.emplace_back(name, b.Build(name));
  return made.back().second;
}

// Colours one renderer and leaves the shared material as it was. The current block is read first
// so that other overrides on the renderer survive.
void Tint(eng::RenderComponent* r, const Color& color) {
  eng::MaterialPropertyBlock block;
  r->GetPropertyBlock(block);
  block.SetColor("_BaseColor", color);
  r->SetPropertyBlock(block);
}

// `local` is relative to the parent, unlike the position given to PlaceChild.
eng::Object* Child(eng::Object& parent, const std::string& name, const Vec3& local = {0, 0, 0}) {
  eng::Object* o = eng::CreateObject(name, &parent);
  o->GetTransform()->SetLocalPosition(local);
  return o;
}

// For top-level pieces: `at` and `yaw` are set as the object's position and rotation, not as an
// offset from the parent.
eng::Object* PlaceChild(eng::Object& parent, const std::string& name, const Vec3& at, float yaw = 0.0f) {
  eng::Object* o = eng::CreateObject(name, &parent);
  o->GetTransform()->SetPositionAndRotation(at, eng::Euler(0.0f, yaw, 0.0f));
  return o;
}

// Only sets the source up. Nothing is played here; that is left to the component that receives it.
eng::AudioSource* AddSound(eng::Object& holder, game::SynthSound sound, bool loop, float maxDistance) {
  auto* source = holder.AddComponent<eng::AudioSource>();
  source->SetClip(game::SynthBank::Get(sound));
  source->SetLoop(loop);
  source->SetSpatialBlend(1.0f);
  source->SetMaxDistance(maxDistance);
  return source;
}

eng::BoxCollider* AddBox(eng::Object& o, const Vec3& size, const Vec3& center, bool trigger) {
  auto* box = o.AddComponent<eng::BoxCollider>();
  box->SetSize(size);
  box->SetCenter(center);
  box->SetIsTrigger(trigger);
  return box;
}

// A diagonal black-and-yellow warning border round a square of `size` lying on the ground.
const std::shared_ptr<eng::Mesh>& WarningFrameMesh() {
  return MeshOnce("warning frame", [](eng::MeshBuilder& b) {
    // Modelled one unit wide. BuildSpikePlate's scale brings it to 2.
    const float half = 0.5f, w = 0.08f;
    for (int side = 0; side < 4; ++side) {
      // Even sides run along x and odd ones along z, and the first two take the positive offset:
      // sides 0 to 3 sit at z +0.46, x +0.46, z -0.46 and x -0.46.
      const bool alongX = side % 2 == 0;
      const float offset = (side < 2 ? 1.0f : -1.0f) * (half - w * 0.5f);
      for (int i = 0; i < 6; ++i) {
        b.SetColor(i % 2 ? art::palette::kInk : art::palette::kCoin);
        // Centres of six tiles of 1/6 each, from -0.417 to +0.417, which together fill the full
        // edge from -0.5 to 0.5.
        const float t = -half + (static_cast<float>(i) + 0.5f) * (1.0f / 6.0f);
        const Vec3 c = alongX ? Vec3(t, 0.012f, offset) : Vec3(offset, 0.012f, t);
        b.AddBox(c, alongX ? Vec3(1.0f / 6.0f, 0.02f, w) : Vec3(w, 0.02f, 1.0f / 6.0f));
      }
    }
    b.SetColor(art::palette::kMetalDark);
    // The floor plate's top is at 0.014 and the tiles' at 0.022, so the border stands slightly
    // proud.
    b.AddBox({0, 0.008f, 0}, {1.0f - 2 * w, 0.012f, 1.0f - 2 * w});
  });
}

// One unit long in x, so BuildSaw can stretch it to any rail length without changing its width.
const std::shared_ptr<eng::Mesh>& RailMesh() {
  return MeshOnce("saw rail", [](eng::MeshBuilder& b) {
    b.SetColor(art::palette::kMetalDark);
    b.AddBox({0, 0.015f, 0}, {1.0f, 0.03f, 0.5f});
    b.SetColor(art::palette::kInk);
    // Its top is at 0.0375 against the rail's 0.03. At equal heights the two faces would flicker.
    b.AddBox({0, 0.02f, 0}, {1.0f, 0.035f, 0.12f});
  });
}

const std::shared_ptr<eng::Mesh>& RailStopMesh() {
  return MeshOnce("saw rail stop", [](eng::MeshBuilder& b) {
    b.SetColor(art::palette::kDanger);
    b.AddRoundedBox({0, 0.2f, 0}, {0.3f, 0.4f, 0.6f}, 0.06f, 1);
    b.SetColor(Color::White());
    // Larger than the block by 0.01 in x and z, so that the white band shows on its sides.
    b.AddBox({0, 0.3f, 0}, {0.31f, 0.06f, 0.61f});
  });
}

const std::shared_ptr<eng::Mesh>& GlowRingMesh() {
  return MeshOnce("glow ring", [](eng::MeshBuilder& b) {
    b.SetColor(art::palette::kCoin);
    b.AddTorus({0, 0.03f, 0}, 0.55f, 0.045f, 24, 5);
  });
}

const std::shared_ptr<eng::Mesh>& BulbMesh() {
  return MeshOnce("mine bulb", [](eng::MeshBuilder& b) {
    b.SetColor(Color::White());
    b.AddSphere({0, 0, 0}, 0.075f, 10, 6);
  });
}

// [SECTION] Templates
void BuildMine(eng::Object& root, float fuse, float area, float force) {
  root.SetLayer(kHazardLayer);
  art::AddProp(root, "Body", art::MineMesh())->GetTransform()->SetLocalScale(Vec3(kMineScale));
  auto* trigger = root.AddComponent<eng::SphereCollider>();
  trigger->SetRadius(0.6f);
  // With radius 0.6 the sphere reaches 0.9 above the ground, and where it meets the ground its
  // radius is about 0.52.
  trigger->SetCenter({0, 0.3f, 0});
  trigger->SetIsTrigger(true);
  auto* mine = root.AddComponent<Mine>();
  mine->triggerTime = fuse;
  mine->explosionArea = area;
  mine->force = force;
  mine->explosion = &ExplosionTemplate();
  // The lamp position belongs to the unscaled mine mesh, so it is multiplied by the body's scale;
  // the extra 0.02 lifts the lamp clear. If the scale were left out, the lamp would sit inside the
  // enlarged body.
  eng::Object* lamp = Child(root, "Lamp", art::MineLampPosition() * kMineScale + Vec3(0, 0.02f, 0));
  auto* light = lamp->AddComponent<eng::Light>(eng::LightType::Point);
  light->SetRange(2.5f);
  light->SetIntensity(2.0f);
  mine->light = light;
  auto* bulb = art::AddProp(*lamp, "Bulb", BulbMesh(), {0, 0, 0}, art::GlowMaterial());
  // The bulb surrounds the point light, so as a shadow caster it could block the light it stands
  // for.
  bulb->SetCastShadows(false);
  mine->lamp = bulb;
  mine->audioSource = AddSound(*Child(root, "Audio"), game::SynthSound::MineExplode, false, 500.0f);
}

void BuildMineRing(eng::Object& root) {
  root.SetLayer(kHazardLayer);
  constexpr int kCount = 8;
  constexpr float kRadius = 3.2f;
  for (int i = 0; i < kCount; ++i) {
    // Steps of 45 degrees: mine 0 is at (3.2, 0) and mine 2 at (0, 3.2). Neighbours end up about
    // 2.45 apart, so their 0.6 triggers don't overlap.
    const float a = 2.0f * eng::kPi * static_cast<float>(i) / kCount;
    eng::Object* o =
        Child(root, "Mine" + std::to_string(i + 1), {std::cos(a) * kRadius, 0, std::sin(a) * kRadius});
    // A longer fuse, a wider area and a stronger push than the 1.5, 4 and 25 of the single mine in
    // MineTemplate.
    BuildMine(*o, 2.0f, 6.0f, 30.0f);
  }
}

eng::ParticleSettings Burst(int count, Vec3 speedSizeLife, Color a, Color b) {
  eng::ParticleSettings s;
  s.loop = false;
  s.playOnAwake = true;
  s.duration = 0.2f;
  // No steady stream: the particles come from the burst at time 0.
  s.rateOverTime = 0;
  s.bursts = {{0.0f, count, 1, 0.1f}};
  s.startSpeed = {speedSizeLife.x * 0.4f, speedSizeLife.x};
  s.startSize = {speedSizeLife.y * 0.5f, speedSizeLife.y};
  s.startLifetime = {speedSizeLife.z * 0.5f, speedSizeLife.z};
  s.startColor = a;
  s.startColorAlt = b;
  s.shape = eng::ParticleShape::Hemisphere;
  s.shapeRadius = 0.4f;
  s.space = eng::ParticleSpace::World;
  // Twice the burst, so the cap doesn't cut it short.
  s.maxParticles = count * 2;
  s.colorOverLifetime = true;
  s.drag = 1.5f;
  return s;
}

void BuildExplosion(eng::Object& root) {
  eng::ParticleSettings fire =
      Burst(60, {9.0f, 1.6f, 0.7f}, Color::FromHex(0xFFE066), Color::FromHex(0xFF5A1F));
  // Negative gravity makes the fire rise, and the smoke likewise; the grit gets a positive value
  // and falls back.
  fire.gravityModifier = -0.15f;
  fire.lifetimeEndColor = Color(0.35f, 0.1f, 0.05f, 0.0f);
  fire.sizeOverLifetime = eng::Curve::Linear(0.0f, 0.6f, 1.0f, 1.4f);
  Child(root, "Fire")->AddComponent<eng::ParticleSystem>(fire);
  eng::ParticleSettings smoke =
      Burst(30, {3.5f, 2.4f, 1.8f}, Color::FromHex(0x5B5552), Color::FromHex(0x9A928C));
  smoke.gravityModifier = -0.12f;
  smoke.lifetimeStartColor = Color(1, 1, 1, 0.8f);
  smoke.lifetimeEndColor = Color(1, 1, 1, 0.0f);
  smoke.sizeOverLifetime = eng::Curve::Linear(0.0f, 0.5f, 1.0f, 1.6f);
  Child(root, "Smoke")->AddComponent<eng::ParticleSystem>(smoke);
  eng::ParticleSettings grit = Burst(24, {12.0f, 0.18f, 1.0f}, art::palette::kSandDark, art::palette::kInk);
  grit.gravityModifier = 1.5f;
  grit.drag = 0.2f;
  Child(root, "Grit")->AddComponent<eng::ParticleSystem>(grit);
  auto* timer = root.AddComponent<AutoDestructor>();
  // Must outlast the slowest particles: smoke lives up to 1.8 s after an emission window of 0.2 s,
  // so 2.5 s leaves half a second to spare. Raise it if a lifetime grows.
  timer->timeDestroy = 2.5f;
  // Goes back to the pool instead of being destroyed, so the object can be used again.
  timer->typeDestroy = AutoDestructor::TypeDestroy::PutToPool;
}

void BuildKnifePickup(eng::Object& root) {
  root.SetLayer(kHazardLayer);
  auto* trigger = root.AddComponent<eng::SphereCollider>();
  trigger->SetRadius(0.8f);
  trigger->SetCenter({0, 0.6f, 0});
  trigger->SetIsTrigger(true);
  root.AddComponent<Knife>();
  eng::MeshRenderer* ring = art::AddProp(root, "Ring", GlowRingMesh(), {0, 0, 0}, art::GlowMaterial());
  ring->SetCastShadows(false);
  ring->GetTransform()->SetLocalScale(Vec3(1.3f));
  // The blade turns on a child of its own, at 150 degrees/s or one turn in 2.4 s, while the
  // trigger and the ring on the root stay still.
  eng::Object* spin = Child(root, "Spin", {0, 0.7f, 0});
  spin->AddComponent<Spinner>()->rotationSpeed = {0.0f, 150.0f, 0.0f};
  eng::MeshRenderer* blade = art::AddProp(*spin, "Blade", art::KnifeMesh(), {0, -0.4f, 0});
  blade->GetTransform()->SetLocalScale(Vec3(3.0f));
  blade->GetTransform()->SetLocalEulerAngles({0, 0, 35});
}

void BuildMoney(eng::Object& root) {
  root.SetLayer(kHazardLayer);
  // Half of the 0.18 high collider, so the stack starts at the bottom of the box that is centred
  // on the root.
  art::AddProp(root, "Notes", art::MoneyStackMesh(), {0, -0.09f, 0});
  auto* body = root.AddComponent<eng::Rigidbody>();
  body->SetMass(0.05f);
  // The engine's gravity is off because MoneyRigidbody is given its own weak one below. With both
  // on, the notes would drop instead of drifting down.
  body->SetUseGravity(false);
  body->SetDrag(2.0f);
  body->SetAngularDrag(1.0f);
  AddBox(root, {0.32f, 0.18f, 0.17f}, {0, 0, 0}, false);
  root.AddComponent<MoneyRigidbody>()->gravity = 0.15f;
}

// Planks hidden inside a breakable thing, set loose when it breaks.
std::vector<eng::Ref<eng::Rigidbody>> HiddenPlanks(eng::Object& owner, int count, const Vec3& spread,
                                                   int layer) {
  // The planks are made along with their owner and handed to the component that breaks it. They
  // are children of the owner, spread through `spread` measured from its origin, which is taken to
  // be at its base.
  std::vector<eng::Ref<eng::Rigidbody>> planks;
  const auto& meshes = art::CratePlankMeshes();
  for (int i = 0; i < count; ++i) {
    // t runs from 0 to 1 over the planks; a single plank takes the middle, which also avoids
    // dividing by zero.
    const float t = count == 1 ? 0.5f : static_cast<float>(i) / static_cast<float>(count - 1);
    // For a crate (6 planks, spread 0.8, 1, 0.8) plank 0 lands at (-0.4, 0.15, -0.2) and plank 5
    // at (0.4, 0.85, 0.2). Height stays within 15% to 85% of the spread, and z alternates between
    // the two sides.
    const Vec3 local{(t - 0.5f) * spread.x, spread.y * (0.15f + 0.7f * t),
                     (i % 2 ? 0.25f : -0.25f) * spread.z};
    eng::Object* plank = Child(owner, "Plank" + std::to_string(i + 1), local);
    plank->SetLayer(layer);
    plank->GetTransform()->SetLocalEulerAngles({0.0f, static_cast<float>(i) * 37.0f, 0.0f});
    // Wraps round when there are more planks than plank shapes.
    const auto& mesh = meshes[static_cast<size_t>(i) % meshes.size()];
    plank->AddComponent<eng::MeshRenderer>(mesh, art::PaintMaterial());
    auto* body = plank->AddComponent<eng::Rigidbody>();
    // Kinematic until it is set loose, so physics doesn't move it out of its place in the owner.
    body->SetIsKinematic(true);
    body->SetMass(0.4f);
    body->SetAngularDrag(0.5f);
    AddBox(*plank, mesh->LocalBounds().Size(), mesh->LocalBounds().center, false);
    // Inactive planks are neither drawn nor collide, which matters because they sit inside the
    // owner's own solid box.
    plank->SetActive(false);
    planks.emplace_back(body);
  }
  return planks;
}

}  // namespace

const eng::Template& MineTemplate() {
  // Held for the process: the pool tells templates apart by address.
  static const eng::Template t{"RedLight/Mine",
                               [](eng::Object& root) { BuildMine(root, 1.5f, 4.0f, 25.0f); }};
  return t;
}

const eng::Template& MineRingTemplate() {
  static const eng::Template t{"RedLight/MineRing", BuildMineRing};
  return t;
}

const eng::Template& ExplosionTemplate() {
  static const eng::Template t{"RedLight/Explosion", BuildExplosion};
  return t;
}

const eng::Template& KnifePickupTemplate() {
  static const eng::Template t{"RedLight/KnifePickup", BuildKnifePickup};
  return t;
}

const eng::Template& MoneyTemplate() {
  static const eng::Template t{"RedLight/Money", BuildMoney};
  return t;
}

// Makes the templates reachable by path as well as through the functions above. A new hazard
// template has to be added to this list, or looking it up by path won't find it.
void RegisterHazardTemplates() {
  for (const eng::Template* t : {&MineTemplate(), &MineRingTemplate(), &ExplosionTemplate(),
                                 &KnifePickupTemplate(), &MoneyTemplate()}) {
    eng::Templates::Register(t->path, t->build);
  }
}

// [SECTION] Obstacles
MovingTrap* BuildSaw(eng::Object& parent, const Vec3& railCenter, float halfLength, float speed) {
  // The rail stays put and the saw is its child, so the bounds given to MovingTrap are offsets
  // from the rail's centre.
  eng::Object* rail = PlaceChild(parent, "SawRail", railCenter);
  rail->SetLayer(kHazardLayer);
  // For a half length of 5 the groove is 11 long and ends at x 5.5; the stops below stand at 5.7,
  // just over its ends.
  art::AddProp(*rail, "Groove", RailMesh())
      ->GetTransform()
      ->SetLocalScale({2.0f * halfLength + 1.0f, 1.0f, 1.0f});
  for (float side : {-1.0f, 1.0f})
    art::AddProp(*rail, "Stop", RailStopMesh(), {side * (halfLength + 0.7f), 0, 0});

  eng::Object* saw = Child(*rail, "Saw");
  saw->SetLayer(kHazardLayer);
  art::AddProp(*saw, "Housing", art::SawBaseMesh())->GetTransform()->SetLocalScale({1.4f, 1.2f, 1.4f});
  // The blade is an object of its own so that its spin, 1.5 turns a second about z, doesn't turn
  // the housing or the trigger box on the saw.
  eng::Object* blade = Child(*saw, "Blade", {0, 0.55f, 0});
  art::AddProp(*blade, "Disc", art::SawBladeMesh())->GetTransform()->SetLocalScale(Vec3(1.6f));
  blade->AddComponent<Spinner>()->rotationSpeed = {0.0f, 0.0f, -540.0f};
  auto* body = saw->AddComponent<eng::Rigidbody>();
  // Kinematic, so gravity and collisions don't carry the saw off its rail.
  body->SetIsKinematic(true);
  AddBox(*saw, {1.9f, 1.5f, 0.6f}, {0, 0.75f, 0}, true);
  auto* trap = saw->AddComponent<MovingTrap>();
  trap->speed = speed;
  trap->leftBound = -halfLength;
  trap->rightBound = halfLength;
  trap->force = 12.0f;
  trap->audioSource = AddSound(*saw, game::SynthSound::SawHit, false, 40.0f);
  return trap;
}

TrapSpike* BuildSpikePlate(eng::Object& parent, const Vec3& at) {
  eng::Object* plate = PlaceChild(parent, "SpikePlate", at);
  plate->SetLayer(kHazardLayer);
  plate->GetTransform()->SetLocalScale(Vec3(kSpikePlateScale));
  art::AddProp(*plate, "Frame", WarningFrameMesh());
  // The plate has two triggers: this one stays with TrapSpike on the plate, while the one on the
  // Spikes child goes with Spike and moves when that child does. Sizes are before the plate's
  // scale of 2, so this one covers 1.8 by 1.2 by 1.8.
  AddBox(*plate, {0.9f, 0.6f, 0.9f}, {0, 0.3f, 0}, true);
  eng::Object* spikes = Child(*plate, "Spikes");
  spikes->SetLayer(kHazardLayer);
  art::AddProp(*spikes, "Mesh", art::SpikesMesh())->GetTransform()->SetLocalScale({0.92f, 1.0f, 0.92f});
  AddBox(*spikes, {0.9f, 0.3f, 0.9f}, {0, 0.2f, 0}, true);
  auto* spike = spikes->AddComponent<Spike>();
  spike->force = 8.0f;
  auto* trap = plate->AddComponent<TrapSpike>();
  trap->objSpike = spikes;
  trap->spike = spike;
  trap->offsetY = -0.42f;
  trap->audioSource = AddSound(*plate, game::SynthSound::SpikeUp, false, 40.0f);
  return trap;
}

Spinner* BuildSpinner(eng::Object& parent, const Vec3& at, float degreesPerSecond) {
  eng::Object* post = PlaceChild(parent, "Spinner", at);
  post->SetLayer(kObstacleLayer);
  post->SetStatic(true);
  art::AddProp(*post, "Post", art::SpinnerPostMesh());
  AddBox(*post, {0.3f, 1.2f, 0.3f}, {0, 0.6f, 0}, false);
  // The post is static, so the turning part is a separate child with its own body and layer.
  eng::Object* bar = Child(*post, "Bar", {0, 0.85f, 0});
  bar->SetLayer(kBreakerLayer);
  art::AddProp(*bar, "Mesh", art::SpinnerBarMesh());
  auto* body = bar->AddComponent<eng::Rigidbody>();
  body->SetIsKinematic(true);
  // Five long and centred on the post, so the bar sweeps a circle of radius 2.5 at a height of
  // about 0.74 to 0.96.
  AddBox(*bar, {5.0f, 0.22f, 0.22f}, {0, 0, 0}, false);
  auto* spinner = bar->AddComponent<Spinner>();
  // The sign sets the direction of turn; at 110 degrees/s a full turn takes about 3.3 s.
  spinner->rotationSpeed = {0.0f, degreesPerSecond, 0.0f};
  return spinner;
}

Conveyor* BuildConveyor(eng::Object& parent, const Vec3& at, float yaw, float speed) {
  // Set into the ground so the belt is level with the sand and only the rails stand proud.
  eng::Object* root = PlaceChild(parent, "Conveyor", at + Vec3(0, -0.17f, 0), yaw);
  root->SetLayer(kHazardLayer);
  auto* renderer = root->AddComponent<eng::MeshRenderer>(art::ConveyorMesh(), art::PaintMaterial());
  // Materials are matched to the mesh's parts by order, with the belt last. Reordering the parts
  // in ConveyorMesh means reordering this list.
  renderer->SetSharedMaterials({art::PaintMaterial(), art::PaintMaterial(), art::BeltMaterial()});
  // The box spans y 0.15 to 1.75 above a root that is sunk by 0.17, so the trigger starts about at
  // ground level. Change the sink depth and this centre together.
  AddBox(*root, {2.0f, 1.6f, 6.0f}, {0, 0.95f, 0}, true);
  auto* conveyor = root->AddComponent<Conveyor>();
  conveyor->speed = speed;
  // One value sets movement, force and texture scroll, so a faster belt also looks faster.
  conveyor->force = speed;
  conveyor->textureSpeed = speed;
  conveyor->renderer = renderer;
  return conveyor;
}

Puddle* BuildPuddle(eng::Object& parent, const Vec3& at, float scale) {
  eng::Object* root = PlaceChild(parent, "Puddle", at);
  root->SetLayer(kHazardLayer);
  // Height is left at 1, so a larger puddle spreads without getting deeper: a scale of 1.2
  // stretches x and z by 1.92 and makes the trigger about 3.46 by 2.3.
  root->GetTransform()->SetLocalScale({1.6f * scale, 1.0f, 1.6f * scale});
  eng::MeshRenderer* water =
      art::AddProp(*root, "Water", art::PuddleMesh(), {0, 0.01f, 0}, art::GlassMaterial());
  Tint(water, Color(0.18f, 0.55f, 0.95f, 0.85f));
  AddBox(*root, {1.8f, 1.0f, 1.2f}, {0.15f, 0.5f, 0.05f}, true);
  return root->AddComponent<Puddle>();
}

PushableBox* BuildCrate(eng::Object& parent, const Vec3& at, float yaw) {
  eng::Object* root = PlaceChild(parent, "Crate", at, yaw);
  root->SetLayer(kObstacleLayer);
  root->SetTag("Pushable");
  root->AddComponent<eng::MeshRenderer>(art::CrateMesh(), art::PaintMaterial());
  auto* body = root->AddComponent<eng::Rigidbody>();
  body->SetMass(1.5f);
  body->SetDrag(0.5f);
  body->SetAngularDrag(2.0f);
  // Centred half a unit up because the crate's origin is at its base, which lets it be placed
  // straight on the ground.
  auto* box = AddBox(*root, {1.0f, 1.0f, 1.0f}, {0, 0.5f, 0}, false);
  box->SetFriction(0.4f);
  auto* crate = root->AddComponent<PushableBox>();
  crate->rigidbody = body;
  crate->collider = box;
  crate->pushForce = 900.0f;
  crate->explosionForce = 6.0f;
  // The planks share the crate's layer, and a spread of 0.8 keeps their centres inside the unit
  // box.
  crate->fragments = HiddenPlanks(*root, 6, {0.8f, 1.0f, 0.8f}, kObstacleLayer);
  crate->audioSource = AddSound(*root, game::SynthSound::CrateScrape, true, 30.0f);
  return crate;
}

BreakableObject* BuildFurniture(eng::Object& parent, FurnitureKind kind, const Vec3& at, float yaw) {
  // Indexed by the value of FurnitureKind, as is `names`. Both must follow the enum's order, and a
  // new kind needs an entry in each, or the lookup reads past the end.
  const std::shared_ptr<eng::Mesh>* meshes[] = {&art::TableMesh(), &art::ChairMesh(), &art::LockerMesh(),
                                                &art::BunkBedMesh()};
  const char* names[] = {"Table", "Chair", "Locker", "BunkBed"};
  const auto index = static_cast<size_t>(kind);
  eng::Object* root = PlaceChild(parent, names[index], at, yaw);
  root->SetLayer(kFurnitureLayer);
  root->SetStatic(true);
  const std::shared_ptr<eng::Mesh>& mesh = *meshes[index];
  root->AddComponent<eng::MeshRenderer>(mesh, art::PaintMaterial());
  const eng::Bounds b = mesh->LocalBounds();
  // Collider and plank spread both come from the mesh bounds, so a kind needs no sizes of its own
  // and a changed mesh carries them along.
  AddBox(*root, b.Size(), b.center, false);
  auto* breakable = root->AddComponent<BreakableObject>();
  breakable->childParts = HiddenPlanks(*root, 5, b.Size(), kFurnitureLayer);
  // Placed at the middle of the piece, since the root's origin need not be there.
  breakable->audioSource = AddSound(*Child(*root, "Audio", b.center), game::SynthSound::HitBed, false, 40.0f);
  return breakable;
}

MoneySpawner* BuildMoneyRain(eng::Object& parent, const Vec3& center, const Vec3& size, int bundles) {
  eng::Object* root = PlaceChild(parent, "MoneyRain", center);
  root->SetLayer(kHazardLayer);
  // The root stands at the volume's centre, so the box has no offset. It is a trigger, so it marks
  // out the spawning space without blocking anything.
  auto* volume = AddBox(*root, size, {0, 0, 0}, true);
  auto* spawner = root->AddComponent<MoneySpawner>();
  spawner->collider = volume;
  spawner->maxSpawn = bundles;
  // Stores the address; the template is a function static and so outlives the spawner.
  spawner->money = &MoneyTemplate();
  return spawner;
}

}  // namespace game::redlight
