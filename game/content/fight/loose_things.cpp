// Loose things: their meshes, bodies and where they lie.
#include "content/fight/loose_things.h"

#include <memory>
#include <vector>

#include "content/art/palette.h"
#include "content/art/props.h"
#include "data/game_layers.h"
#include "eng/core/object.h"
#include "eng/core/transform.h"
#include "eng/physics/box_collider.h"
#include "eng/physics/rigidbody.h"
#include "eng/render/mesh_builder.h"

namespace game::fight {
namespace {

using eng::Color;
using eng::Vec3;

// Makes the small bodies that lie about the dormitory and spreads them over it. BuildLooseThings
// chooses kinds and places from the walkways and beds, and BuildLooseThing joins the name, box and
// mass from ShapeOf with the mesh from MeshOf. The box and the mesh are separate numbers, so a
// change to one needs the same change to the other. Each mesh is built on first use and then
// shared by the things of its kind.
struct Shape {
  const char* name;
  Vec3 size;
  float mass;
};

Shape ShapeOf(LooseThing kind) {
  switch (kind) {
    case LooseThing::Stool:
      return {"Stool", {0.44f, 0.48f, 0.44f}, kStoolMass};
    case LooseThing::LaundryBasket:
      return {"LaundryBasket", {0.5f, 0.44f, 0.5f}, kLaundryBasketMass};
    // Leaves the switch for the return below, so each path out of the function gives a value.
    case LooseThing::Backpack:
      break;
  }
  return {"Backpack", {0.36f, 0.44f, 0.22f}, kBackpackMass};
}

// Takes a plain function pointer, so the lambdas passed in can't capture anything.
std::shared_ptr<eng::Mesh> Build(const char* name, void (*fill)(eng::MeshBuilder&)) {
  eng::MeshBuilder b;
  fill(b);
  return b.Build(name);
}

const std::shared_ptr<eng::Mesh>& StoolMesh() {
  static const std::shared_ptr<eng::Mesh> mesh = Build("stool", [](eng::MeshBuilder& b) {
    b.SetColor(art::palette::kPastelYellow);
    // The seat spans 0.42 to 0.48: its underside meets the tops of the legs, and its top matches
    // the height of the box in ShapeOf.
    b.AddCylinder({0, 0.45f, 0}, 0.23f, 0.06f, 16);
    b.SetColor(art::palette::kWoodLight);
    for (float x : {-0.14f, 0.14f}) {
      for (float z : {-0.14f, 0.14f}) b.AddBox({x, 0.21f, z}, {0.05f, 0.42f, 0.05f});
    }
    b.AddBox({0, 0.16f, 0}, {0.3f, 0.03f, 0.03f});
  });
  return mesh;
}

const std::shared_ptr<eng::Mesh>& LaundryBasketMesh() {
  static const std::shared_ptr<eng::Mesh> mesh = Build("laundry basket", [](eng::MeshBuilder& b) {
    b.SetColor(art::palette::kPastelBlue);
    b.AddFrustum({0, 0.19f, 0}, 0.2f, 0.24f, 0.38f, 16);
    b.SetColor(art::palette::kTrimWhite);
    b.AddTorus({0, 0.38f, 0}, 0.24f, 0.025f, 16, 6);
    // Towels and shirts heaped on top.
    b.AddEllipsoid({-0.04f, 0.4f, 0.02f}, {0.36f, 0.12f, 0.34f});
    b.SetColor(art::palette::kPastelPink);
    b.AddEllipsoid({0.07f, 0.43f, -0.05f}, {0.2f, 0.08f, 0.18f});
  });
  return mesh;
}

const std::shared_ptr<eng::Mesh>& BackpackMesh() {
  static const std::shared_ptr<eng::Mesh> mesh = Build("backpack", [](eng::MeshBuilder& b) {
    b.SetColor(art::palette::kPastelMint);
    b.AddRoundedBox({0, 0.22f, 0}, {0.34f, 0.42f, 0.18f}, 0.06f, 2);
    b.SetColor(art::palette::kDollYellow);
    b.AddRoundedBox({0, 0.14f, -0.1f}, {0.26f, 0.18f, 0.06f}, 0.03f, 1);
    b.SetColor(art::palette::kTrimWhite);
    for (float x : {-0.09f, 0.09f}) b.AddBox({x, 0.22f, 0.1f}, {0.05f, 0.34f, 0.02f});
    b.AddTorus({0, 0.44f, 0}, 0.05f, 0.012f, 10, 4);
  });
  return mesh;
}

const std::shared_ptr<eng::Mesh>& MeshOf(LooseThing kind) {
  switch (kind) {
    case LooseThing::Stool:
      return StoolMesh();
    case LooseThing::LaundryBasket:
      return LaundryBasketMesh();
    case LooseThing::Backpack:
      break;
  }
  return BackpackMesh();
}

}  // namespace

eng::Object* BuildLooseThing(eng::Object* parent, LooseThing kind, const Vec3& position, float yaw) {
  const Shape shape = ShapeOf(kind);
  eng::Object* o = eng::CreateObject(shape.name, parent);
  o->SetLayer(layers::kObjects);
  o->GetTransform()->SetPosition(position);
  o->GetTransform()->SetEulerAngles({0, yaw, 0});
  art::AddProp(*o, "Mesh", MeshOf(kind));
  auto* box = o->AddComponent<eng::BoxCollider>();
  box->SetSize(shape.size);
  // Lifted by half the height so the box rests on the object's origin, the bottom of the thing; a
  // stool's box runs from 0 to 0.48.
  box->SetCenter({0, shape.size.y * 0.5f, 0});
  box->SetFriction(0.8f);
  auto* body = o->AddComponent<eng::Rigidbody>();
  body->SetMass(shape.mass);
  // Slides to a stop within a few metres instead of gliding across the tiles.
  body->SetDrag(0.6f);
  body->SetAngularDrag(0.8f);
  return o;
}

void BuildLooseThings(eng::Object* room, const FightVariant& v) {
  // The contestants start spread along the middle lines of the walkways; the things stand 1.4 m off
  // those lines, under the two lamps and in the walkway down the middle, stools and baskets in turn.
  const float usable = v.width - 4.0f;
  const float fractions[] = {0.2f, 0.5f, 0.8f};
  for (int w = 0; w < WalkwayCount(v); ++w) {
    for (int k = 0; k < 3; ++k) {
      // Alternates along a walkway and from one to the next: stool, basket, stool, then basket,
      // stool, basket.
      const LooseThing kind = (w + k) % 2 == 0 ? LooseThing::Stool : LooseThing::LaundryBasket;
      // For a width of 26 this gives x = -6.6, 0 and 6.6, close to the lamps at -6.5 and 6.5.
      const float x = -usable * 0.5f + usable * fractions[k];
      const float z = WalkwayZ(v, w) + (k % 2 == 0 ? 1.4f : -1.4f);
      // The yaw comes from the indices, not the random source, so the layout is the same on each
      // load and the contestants' draws aren't disturbed.
      BuildLooseThing(room, kind, {x, 0.0f, z}, static_cast<float>(w * 40 + k * 25));
    }
  }
  // A backpack dropped at the foot of every third bed.
  const std::vector<Vec3> beds = BedSpots(v);
  // The index runs on across rows: ten beds give backpacks at 0, 3, 6 and 9. The offset of 1.35
  // clears the bed's half length of 1.
  for (size_t i = 0; i < beds.size(); i += 3) {
    BuildLooseThing(room, LooseThing::Backpack, beds[i] + Vec3(0.15f, 0, 1.35f), static_cast<float>(i * 17));
  }
}

}  // namespace game::fight
