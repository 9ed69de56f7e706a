// Red-light props: bullet, blood, knife and the light sprites.
#include "content/redlight/rlgl_props.h"

#include <cmath>

#include "content/art/art_materials.h"
#include "content/art/palette.h"
#include "content/art/props.h"
#include "eng/core/object.h"
#include "eng/physics/box_collider.h"
#include "eng/physics/rigidbody.h"
#include "eng/physics/sphere_collider.h"
#include "eng/render/image_painter.h"
#include "eng/render/mesh_builder.h"
#include "eng/render/mesh_renderer.h"
#include "eng/render/particle_system.h"
#include "eng/render/trail_renderer.h"
#include "modes/redlight/bullet.h"

namespace game::redlight {
namespace {

using eng::Color;
using eng::Vec2;
using eng::Vec3;

// Describes the bullet and the knife as templates and paints the two lamp sprites. Each template
// pairs a path with a build function that fills an empty root object; RegisterPropTemplates enters
// the same pairs in the registry, so a lookup by path and a getter lead to the same builder. The
// tracer mesh, templates and sprites are made on first use, kept in function statics and handed
// out by reference, so callers may hold their addresses.
constexpr int kBulletLayer = 1;
constexpr int kLooseObjectLayer = 3;

std::shared_ptr<eng::Mesh> TracerMesh() {
  static const std::shared_ptr<eng::Mesh> mesh = [] {
    eng::MeshBuilder b;
    b.SetColor(Color::FromHex(0xFFE066));
    // The capsule is built upright; a quarter turn about X lays its length along Z.
    b.SetTransform(glm::mat4_cast(eng::Euler(90, 0, 0)));
    b.AddCapsule({0, 0, 0}, 0.07f, 0.7f, 8, 2);
    return b.Build("tracer");
  }();
  return mesh;
}

void BuildBullet(eng::Object& root) {
  root.SetTag("Bullet");
  root.SetLayer(kBulletLayer);
  art::AddProp(root, "Tracer", TracerMesh(), {0, 0, 0}, art::GlowMaterial());
  auto* body = root.AddComponent<eng::Rigidbody>();
  body->SetMass(0.1f);
  // Without gravity and with rotation frozen, the bullet keeps a straight line and does not tumble
  // after a touch.
  body->SetUseGravity(false);
  body->SetFreezeRotation(true);
  root.AddComponent<eng::SphereCollider>()->SetRadius(0.12f);
  auto* trail = root.AddComponent<eng::TrailRenderer>();
  trail->SetWidths(0.1f, 0.0f);
  trail->SetColors(Color::FromHex(0xFFF2B0).WithAlpha(0.9f), Color::FromHex(0xFF9F1C).WithAlpha(0.0f));
  // At the speed of 90 set below, 0.12 s of trail is about 10.8 units long.
  trail->SetTime(0.12f);
  auto* bullet = root.AddComponent<Bullet>();
  bullet->rigidbody = body;
  // Fast enough to reach the start line from the doll's eyes in about a second.
  bullet->speed = 90.0f;

  eng::Object* flash = eng::CreateObject("MuzzleFX", &root);
  eng::ParticleSettings s;
  s.loop = false;
  s.playOnAwake = false;
  s.duration = 0.1f;
  // No steady rate: the flash is the single burst of 14 particles at time 0, and with playOnAwake
  // off it waits until it is played through muzzleFX.
  s.rateOverTime = 0;
  s.bursts = {{0.0f, 14, 1, 0.1f}};
  s.startLifetime = {0.08f, 0.16f};
  s.startSpeed = {2.0f, 6.0f};
  s.startSize = {0.4f, 0.9f};
  s.startColor = Color::FromHex(0xFFE066);
  s.startColorAlt = Color::FromHex(0xFF7B00);
  s.shapeAngle = 30;
  // World space leaves the flash where the shot was fired while its parent, the bullet, flies on.
  s.space = eng::ParticleSpace::World;
  s.colorOverLifetime = true;
  bullet->muzzleFX = flash->AddComponent<eng::ParticleSystem>(s);
}

void BuildKnife(eng::Object& root) {
  root.SetLayer(kLooseObjectLayer);
  art::AddProp(root, "Blade", art::KnifeMesh());
  auto* body = root.AddComponent<eng::Rigidbody>();
  // Kinematic, so the knife follows its parent instead of falling; the mass matters only once the
  // body is made dynamic.
  body->SetIsKinematic(true);
  body->SetMass(0.3f);
  auto* box = root.AddComponent<eng::BoxCollider>();
  box->SetSize({0.06f, 0.3f, 0.03f});
  // A box 0.3 tall centred at 0.12 covers y from -0.03 to 0.27, so the origin lies near its lower
  // end.
  box->SetCenter({0, 0.12f, 0});
}

// [SECTION] Sprites
constexpr int kLampSize = 128;

eng::Sprite Finish(const eng::ImagePainter& p, const char* name) {
  eng::Sprite s = eng::Sprite::FromTexture(p.ToTexture(name));
  s.name = name;
  return s;
}

std::vector<Vec2> Octagon(Vec2 c, float r) {
  std::vector<Vec2> points;
  for (int i = 0; i < 8; ++i) {
    // Starting at 22.5 degrees puts flat sides at top, bottom, left and right. `r` reaches the
    // corners, so r 64 extends only about 59 along each axis and fits the 128 canvas.
    const float a = (22.5f + 45.0f * static_cast<float>(i)) * eng::kDeg2Rad;
    points.push_back(c + Vec2(std::cos(a), std::sin(a)) * r);
  }
  return points;
}

// A raised open hand, palm towards the viewer, centred at `c`, `s` texels tall.
void PaintHand(eng::ImagePainter& p, Vec2 c, float s, const Color& color) {
  // Every measure below is in tenths of `s`: with s 70, u is 7, the palm is 36.4 wide and the
  // middle fingers reach 28 above `c`.
  const float u = s / 10.0f;
  p.FillRoundedRect({c.x - 2.6f * u, c.y - 0.6f * u, 5.2f * u, 4.6f * u}, 1.4f * u, color);
  const float fingers[4][2] = {{-1.95f, 3.3f}, {-0.65f, 4.0f}, {0.65f, 4.0f}, {1.95f, 3.3f}};
  for (const auto& f : fingers) {
    // y grows downwards, so subtracting raises the finger. Each starts at c.y, inside the palm,
    // which leaves no gap at the joint.
    p.Line({c.x + f[0] * u, c.y}, {c.x + f[0] * u, c.y - f[1] * u}, 1.15f * u, color);
  }
  p.Line({c.x - 2.3f * u, c.y + 1.6f * u}, {c.x - 3.9f * u, c.y - 0.2f * u}, 1.15f * u, color);
}

}  // namespace

const eng::Template& BulletTemplate() {
  // Held for the process: the pool tells templates apart by address.
  static const eng::Template t{"RedLight/Bullet", BuildBullet};
  return t;
}

const eng::Template& KnifeTemplate() {
  // Held for the process: the pool tells templates apart by address.
  static const eng::Template t{"RedLight/Knife", BuildKnife};
  return t;
}

void RegisterPropTemplates() {
  for (const eng::Template* t : {&BulletTemplate(), &KnifeTemplate()}) {
    eng::Templates::Register(t->path, t->build);
  }
}

const eng::Sprite& GoLampSprite() {
  static const eng::Sprite sprite = [] {
    eng::ImagePainter p(kLampSize, kLampSize);
    const Vec2 c(kLampSize * 0.5f);
    // Painted back to front: the ink disc of 62 stays 2 texels inside the canvas, and the green
    // one of 56 leaves a dark rim of 6.
    p.FillCircle(c, 62, art::palette::kInk);
    p.FillCircle(c, 56, art::palette::kGo);
    p.FillCircle(c + Vec2(-14, -16), 18, Color(1, 1, 1, 0.25f));
    // A bold arrow pointing ahead: go.
    const Vec2 arrow[] = {{40, 50}, {70, 50}, {70, 34}, {98, 64}, {70, 94}, {70, 78}, {40, 78}};
    p.FillPolygon(arrow, Color::White());
    return Finish(p, "lamp_go");
  }();
  return sprite;
}

const eng::Sprite& StopLampSprite() {
  static const eng::Sprite sprite = [] {
    eng::ImagePainter p(kLampSize, kLampSize);
    const Vec2 c(kLampSize * 0.5f);
    const std::vector<Vec2> outer = Octagon(c, 64);
    const std::vector<Vec2> inner = Octagon(c, 57);
    p.FillPolygon(outer, art::palette::kInk);
    p.FillPolygon(inner, art::palette::kDanger);
    // The white line at 51 lies inside the red octagon of 57, so red shows on both sides of it.
    p.StrokePolygon(Octagon(c, 51), 3, Color::White());
    PaintHand(p, c + Vec2(2, 10), 70, Color::White());
    return Finish(p, "lamp_stop");
  }();
  return sprite;
}

}  // namespace game::redlight
