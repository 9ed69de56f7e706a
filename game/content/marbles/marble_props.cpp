// The marble game's props.
#include "content/marbles/marble_props.h"

#include <cmath>
#include <string>

#include "content/art/props.h"
#include "content/ui/painted_icons.h"
#include "data/game_layers.h"
#include "eng/core/object.h"
#include "eng/core/templates.h"
#include "eng/physics/rigidbody.h"
#include "eng/physics/sphere_collider.h"
#include "eng/render/mesh_builder.h"
#include "eng/render/mesh_renderer.h"
#include "modes/marbles/level_marble_manager.h"
#include "modes/marbles/marble.h"

namespace game::marbles {
namespace {

using eng::Color;
using eng::Vec2;
using eng::Vec3;

// Makes the marble game's visuals and bodies: painted icons, the marble itself and the chalk marks
// on the ground. A marble is built in two steps, the look with its Marble component and then, for
// rolling ones, the collider and body wired into that component. Icons and the thrown template are
// created on first use and kept, while each chalk call returns a new mesh.
constexpr float kPi = 3.14159265f;
constexpr Color kChalk = Color(0.97f, 0.96f, 0.92f);
// Rolling on sand: the ball slows to rest within a few seconds and knocks others on contact.
constexpr float kMarbleMass = 1.0f;
constexpr float kMarbleDrag = 0.9f;
constexpr float kMarbleAngularDrag = 2.0f;
constexpr float kMarbleFriction = 0.4f;
constexpr float kMarbleBounce = 0.3f;
constexpr int kIconSize = 96;

eng::Sprite PaintMarbleIcon(const std::string& name, Color colour) {
  return PaintedIconSprite(kIconSize, kIconSize, name, [colour](eng::ImagePainter& p) {
    const Vec2 c(kIconSize / 2.0f);
    // About 40 of the 48 pixels from centre to edge, which leaves room for the 4-pixel outline.
    const float r = kIconSize * 0.42f;
    p.FillOutlined(Shape::Circle(c, r), colour, 4.0f, Color::FromHex(0x1A1030));
    // The glass's swirl and its shine.
    p.Fill(Shape::Ring(c + Vec2(3, 4), r * 0.62f, 5.0f), Color(1, 1, 1, 0.35f));
    // Offset from the centre the opposite way to the swirl, so the two don't sit on top of each
    // other.
    p.Fill(Shape::Ellipse(c + Vec2(-r * 0.35f, -r * 0.4f), {r * 0.28f, r * 0.2f}), Color(1, 1, 1, 0.8f));
  });
}

}  // namespace

// The order matters: MarbleIcons follows it index for index, and the display picks its first and
// third icons by position.
const std::vector<Color>& MarbleColours() {
  static const std::vector<Color> colours = {
      Color::FromHex(0x2F7BFF), Color::FromHex(0x2EC27E), Color::FromHex(0xFF6FB5), Color::FromHex(0x9B5DE5),
      Color::FromHex(0xE63946), Color::FromHex(0xF4F4F4), Color::FromHex(0xFFC928)};
  return colours;
}

// Painted once, one icon per colour; callers get a reference to the kept list.
const std::vector<eng::Sprite>& MarbleIcons() {
  static const std::vector<eng::Sprite> icons = [] {
    std::vector<eng::Sprite> list;
    const std::vector<Color>& colours = MarbleColours();
    for (size_t i = 0; i < colours.size(); ++i)
      list.push_back(PaintMarbleIcon("marble_icon_" + std::to_string(i), colours[i]));
    return list;
  }();
  return icons;
}

// Kept apart from MarbleIcons so that the list there still matches the colours one to one.
const eng::Sprite& GrayMarbleIcon() {
  static const eng::Sprite icon =
      PaintMarbleIcon("marble_icon_gray", Color::FromHex(0x6E6A78).WithAlpha(0.75f));
  return icon;
}

Marble* BuildMarbleLook(eng::Object& root) {
  eng::MeshRenderer* look = art::AddProp(root, "Look", art::MarbleMesh());
  // Scaling by the diameter makes a mesh one unit across fit the marble. The scale sits on the
  // child, so the root's collider radius isn't multiplied by it.
  look->GetTransform()->SetLocalScale(Vec3(kMarbleRadius * 2.0f));
  auto* marble = root.AddComponent<Marble>();
  marble->rendererMarble = look;
  return marble;
}

// The collider uses the same radius as the look, so the visible surface and the contact surface
// agree. `force` is only stored here; nothing is thrown yet.
Marble* BuildRollingMarble(eng::Object& root, float force) {
  root.SetLayer(layers::kObjects);
  Marble* marble = BuildMarbleLook(root);
  auto* sphere = root.AddComponent<eng::SphereCollider>();
  sphere->SetRadius(kMarbleRadius);
  sphere->SetFriction(kMarbleFriction);
  sphere->SetBounciness(kMarbleBounce);
  auto* body = root.AddComponent<eng::Rigidbody>();
  body->SetMass(kMarbleMass);
  body->SetDrag(kMarbleDrag);
  body->SetAngularDrag(kMarbleAngularDrag);
  marble->rigi = body;
  marble->force = force;
  return marble;
}

// The static registers the template on the first call only; later calls return the same reference.
const eng::Template& ThrownMarbleTemplate() {
  static const eng::Template& t = eng::Templates::Register(
      "Marble/ThrownMarble", [](eng::Object& root) { BuildRollingMarble(root, kThrowForce); });
  return t;
}

std::shared_ptr<eng::Mesh> MakeChalkRingMesh(float radius, float width) {
  eng::MeshBuilder b;
  b.SetColor(kChalk);
  constexpr int kSegments = 64;
  constexpr float kLift = 0.004f;
  // The width is split evenly about the radius: radius 2 and width 0.1 give a band from 1.95 to
  // 2.05. The width must stay below twice the radius, or the inner edge passes the centre.
  const float outer = radius + width * 0.5f;
  const float inner = radius - width * 0.5f;
  for (int i = 0; i < kSegments; ++i) {
    const float p0 = 2.0f * kPi * static_cast<float>(i) / kSegments;
    // The last segment ends at a full turn, which meets the first and closes the ring.
    const float p1 = 2.0f * kPi * static_cast<float>(i + 1) / kSegments;
    const auto at = [&](float r, float p) { return Vec3(std::cos(p) * r, kLift, std::sin(p) * r); };
    // The corners run around the quad in order; changing that order would flip or twist the face.
    b.AddQuad(at(outer, p1), at(outer, p0), at(inner, p0), at(inner, p1));
  }
  return b.Build("chalk ring");
}

std::shared_ptr<eng::Mesh> MakeChalkLineMesh(float length, float width) {
  eng::MeshBuilder b;
  b.SetColor(kChalk);
  // Lifted as much as the ring, so the chalk doesn't flicker against a floor at height 0. The line
  // is centred on its origin, not started there.
  b.AddPlane({0, 0.004f, 0}, {length, width});
  return b.Build("chalk line");
}

}  // namespace game::marbles
